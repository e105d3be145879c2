#include "host/window/window_host.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host/common/console_text.h"
#include "host/window/quit_signals.h"
#include "host/window/screenshot.h"
#include "machine/console.h"
#include "machine/dos_errors.h"

namespace tolvar {

namespace {

// SDL's waits count whole milliseconds; the last stretch before a deadline
// is slept on the clock, so frames and fades keep their length.
constexpr MachineTime kFinishOnTheClockNs = MsToNs(2);
// A wait with no deadline still looks up this often (signals cut it short
// anyway).
constexpr std::int64_t kLongestEventWaitMs = 250;

// Events that bring input (or a quit) for the machine: it is handed over
// at the moment it arrived. A replay's keys are its own.
bool BringsInput(const SDL_Event& event, bool replaying)
{
  switch (event.type) {
    case SDL_QUIT: return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return !replaying;
    case SDL_WINDOWEVENT: return event.window.event == SDL_WINDOWEVENT_CLOSE;
    default: return false;
  }
}

bool WantsMessageBox()
{
  if (isatty(STDOUT_FILENO) != 0) return false;
  const char* off = std::getenv(kNoMessageBoxVariable);
  return off == nullptr || *off == '\0';
}

}  // namespace

WindowHost::WindowHost()
{
  InstallQuitSignalHandlers();
  events_.Started(clock_.ToSteady(0));
}

WindowHost::~WindowHost()
{
  view_.Close();
  if (sdlStarted_) SDL_Quit();
}

void WindowHost::EnsureWindow()
{
  if (view_.IsOpen()) return;
  std::string error;
  // Opening the window takes a while of the real clock that the program
  // would otherwise see as lost frames at the start of its first fade.
  clock_.Pause();
  // Threads started from here on keep the quit signals blocked.
  BlockQuitSignals();
  if (!sdlStarted_) {
    // The quit signals are ours (SIGHUP too), not SDL's.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The software renderer draws into the window's own framebuffer, not
    // into an OpenGL texture that a software OpenGL draws again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
      sdlStarted_ = true;
    } else {
      error = SDL_GetError();
    }
  }
  const bool opened = sdlStarted_ && view_.Open(error);
  UnblockQuitSignals();
  clock_.Resume();
  if (!opened) {
    std::fprintf(stderr, "tolvar: cannot open the window: %s\n", error.c_str());
    throw ProgramEnded{kWindowErrorExitStatus};
  }
  SDL_StartTextInput();
}

void WindowHost::Present(const DisplayFrame& frame)
{
  if (frame.Mode != VideoMode::Graphics320x200) {
    // Text mode comes at the end of the program: the window goes.
    if (shownGraphics_) {
      view_.Show(frame);
      view_.Hide();
    }
    return;
  }
  EnsureWindow();
  view_.Show(frame);
  shownGraphics_ = true;
  events_.Presented(Now(), PacedClock::Steady::now());
}

void WindowHost::WaitUntil(MachineTime deadline, WaitReason reason, MachineLink& machine)
{
  EnsureWindow();
  if (reason == WaitReason::Key && machine.KeystrokesWaiting() == 0) events_.KeyWait(Now());
  if (replay_) replay_->BeginWait(machine, Now(), deadline);
  for (;;) {
    bool delivered = false;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (BringsInput(event, replay_.has_value())) clock_.CatchUp(deadline);
      delivered |= Handle(event, machine);
    }
    if (TakeQuitSignal()) {
      clock_.CatchUp(deadline);
      Quit(machine);
      delivered = true;
    }
    const MachineTime repeat = replay_ ? replay_->NextDue() : keyboard_.NextRepeat();
    if (repeat <= deadline && repeat <= clock_.RealNow()) {
      clock_.AdvanceTo(repeat);
      delivered |= replay_ ? replay_->Deliver(machine) : keyboard_.DeliverRepeats(Now(), machine);
    }
    if (delivered) return;
    if (clock_.RealNow() >= deadline) {
      clock_.AdvanceTo(deadline);
      return;
    }

    const MachineTime wake = std::min(deadline, repeat);
    const MachineTime remaining = wake - clock_.RealNow();
    if (remaining <= kFinishOnTheClockNs) {
      clock_.SleepUntil(wake);
      continue;
    }
    const std::int64_t coarseMs = wake == kForever ? kLongestEventWaitMs : (remaining - kFinishOnTheClockNs) / kNsPerMs;
    const int timeoutMs = static_cast<int>(std::clamp<std::int64_t>(coarseMs, 1, kLongestEventWaitMs));
    if (SDL_WaitEventTimeout(&event, timeoutMs) != 0) {
      if (BringsInput(event, replay_.has_value())) clock_.CatchUp(deadline);
      if (Handle(event, machine)) return;
    }
  }
}

bool WindowHost::Handle(const SDL_Event& event, MachineLink& machine)
{
  switch (event.type) {
    case SDL_QUIT: Quit(machine); return true;
    case SDL_KEYDOWN: {
      if (replay_) {
        if (const std::optional<WindowCommand> command = replay_->KeyDown(event.key)) Perform(*command);
        return false;
      }
      std::optional<WindowCommand> command;
      const bool delivered = keyboard_.KeyDown(event.key, Now(), machine, command);
      if (command) Perform(*command);
      return delivered;
    }
    case SDL_KEYUP: keyboard_.KeyUp(event.key); return false;
    case SDL_TEXTINPUT: return !replay_ && keyboard_.Text(event.text, Now(), machine);
    case SDL_WINDOWEVENT:
      keyboard_.OtherEvent();
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: Quit(machine); return true;
        case SDL_WINDOWEVENT_FOCUS_LOST: keyboard_.FocusLost(); return false;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: view_.Redraw(); return false;
        default: return false;
      }
    case SDL_RENDER_TARGETS_RESET:
      keyboard_.OtherEvent();
      view_.Redraw();
      return false;
    case SDL_RENDER_DEVICE_RESET:
      keyboard_.OtherEvent();
      view_.Reset();
      return false;
    default: keyboard_.OtherEvent(); return false;
  }
}

void WindowHost::Quit(MachineLink& machine)
{
  // The player stops watching: the rest of the replay is not played.
  if (replay_) replay_->Stop();
  machine.RequestQuit();
}

void WindowHost::Perform(WindowCommand command)
{
  switch (command) {
    case WindowCommand::ToggleFullscreen: view_.ToggleFullscreen(); return;
    case WindowCommand::Screenshot: TakeScreenshot(); return;
  }
}

void WindowHost::TakeScreenshot()
{
  ScreenshotFiles files;
  const std::string error = WriteScreenshot(view_.Picture(), std::filesystem::current_path(), files);
  if (!error.empty()) {
    std::fprintf(stderr, "tolvar: screenshot not written: %s\n", error.c_str());
    return;
  }
  std::fprintf(stderr, "tolvar: screenshot %s and %s\n", files.Plain.filename().c_str(),
               files.FourByThree.filename().c_str());
}

int WindowHost::ConsoleWrite(std::string_view bytes)
{
  console_.append(bytes);
  const std::string text = ConsoleTextAsUtf8(bytes, false);
  errno = 0;
  const std::size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
  if (written != text.size() || std::fflush(stdout) != 0) return DosErrorFromErrno(errno, kDosWriteFault);
  return 0;
}

void WindowHost::Finish(int exitStatus)
{
  view_.Close();
  if (!console_.empty() && WantsMessageBox()) {
    // The program is over: a quit signal may end the process while the box
    // waits for its button.
    RestoreDefaultQuitSignals();
    const std::string text = ConsoleTextAsUtf8(console_, true);
    if (SDL_ShowSimpleMessageBox(exitStatus == 0 ? SDL_MESSAGEBOX_INFORMATION : SDL_MESSAGEBOX_ERROR, kWindowTitle,
                                 text.c_str(), nullptr) != 0) {
      std::fprintf(stderr, "tolvar: no message box: %s\n", SDL_GetError());
    }
  }
  if (sdlStarted_) SDL_Quit();
  sdlStarted_ = false;
}

}  // namespace tolvar
