#include "host/window/window_host.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "host/common/console_text.h"
#include "host/common/host_lettering.h"
#include "host/window/pictures_folder.h"
#include "host/window/quit_signals.h"
#include "host/window/screenshot.h"
#include "host/window/sdl_keys.h"
#include "machine/console.h"
#include "machine/dos_errors.h"

namespace tolvar {

namespace {

// Where the wait for events counts whole milliseconds (not on X11), the
// last stretch before a deadline is slept on the clock, so frames and fades
// keep their length.
constexpr MachineTime kFinishOnTheClockNs = MsToNs(2);
// A wait with no deadline (the menu, a name to type) still looks up this
// often, and one while the machine stands still (the focus is elsewhere)
// this often; a quit signal ends either at once (event_wait.h).
constexpr auto kLongestEventWait = std::chrono::milliseconds(1000);
constexpr auto kLongestStillWait = std::chrono::milliseconds(5000);
// How long a screenshot's path stays in the title, and the pointer over
// the window after it last moved.
constexpr auto kTitleMessageTime = std::chrono::seconds(2);
constexpr auto kPointerShownTime = std::chrono::seconds(2);
// What the line over a replay's last picture says after the viewer's own
// words: how to close it.
constexpr std::string_view kReplayClosesLine = " - Esc closes";
// How often a replay's title shows where it is while it plays.
constexpr auto kReplayTitleEvery = std::chrono::milliseconds(250);
// The longest the real clock goes by without a look for input while the
// machine runs.
constexpr auto kLookForInputEvery = std::chrono::milliseconds(4);

// Events that bring input (or a quit) for the machine: it is handed over
// at the moment it arrived. A replay's keys are its own.
bool BringsInput(const SDL_Event& event, bool replaying)
{
  switch (event.type) {
    case SDL_QUIT: return true;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT: return !replaying;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: return !replaying;
    case SDL_WINDOWEVENT: return event.window.event == SDL_WINDOWEVENT_CLOSE;
    default: return false;
  }
}

// Where SDL finds no display it draws nowhere (its offscreen driver): a
// game nobody sees, that never ends. Only a driver asked for by name
// (SDL_VIDEODRIVER, as tests do) may draw nowhere.
bool DrawsNowhereUnasked()
{
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const std::string_view name = driver;
  if (name != "offscreen" && name != "dummy") return false;
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  return asked == nullptr || std::string_view(asked).find(name) == std::string_view::npos;
}

bool WantsMessageBox()
{
  if (isatty(STDOUT_FILENO) != 0) return false;
  const char* off = std::getenv(kNoMessageBoxVariable);
  return off == nullptr || *off == '\0';
}

}  // namespace

WindowHost::WindowHost(WindowSettings settings) : settings_(settings), focusPause_(settings.FocusPause)
{
  InstallQuitSignalHandlers();
  events_.Started(clock_.ToSteady(0));
}

WindowHost::~WindowHost()
{
  view_.Close();
  virtualGamepads_.Stop();
  gamepads_.Stop();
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
    // The CPU draws into the window's own framebuffer, not into an OpenGL
    // texture that a software OpenGL draws again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
    } else if (DrawsNowhereUnasked()) {
      SDL_Quit();
      error = "no display to show it on (DISPLAY and WAYLAND_DISPLAY name none that answers)";
    } else {
      sdlStarted_ = true;
      // Controllers, if SDL can have them; the keyboard plays without.
      if (std::string why; !gamepads_.Start(why)) {
        std::fprintf(stderr, "tolvar: no game controllers: %s\n", why.c_str());
      } else {
        virtualGamepads_.Start();
      }
    }
  }
  const bool opened = sdlStarted_ && view_.Open(settings_, error);
  UnblockQuitSignals();
  clock_.Resume();
  events_.ClockMoved(clock_.ToSteady(0));
  if (!opened) {
    std::fprintf(stderr, "tolvar: cannot open the window: %s\n", error.c_str());
    throw ProgramEnded{kWindowErrorExitStatus};
  }
  if (const std::optional<bool> found = view_.OpenGlOnCpuFound(); found && found != settings_.OpenGlOnCpu) {
    changes_.OpenGlOnCpu = found;
  }
  wait_.Attach(view_.Window(), virtualGamepads_.Fd());
  if (view_.Fullscreen()) {
    SDL_ShowCursor(SDL_DISABLE);
  } else {
    PointerMoved();
  }
  SDL_StartTextInput();
  UpdateReplayTitle(true);
}

void WindowHost::Present(const DisplayFrame& frame)
{
  if (frame.Mode != VideoMode::Graphics320x200) {
    // Text mode comes at the end of the program: the window goes, but for
    // a replay's, whose last picture stays (AwaitReplayClosed).
    if (shownGraphics_ && !replay_) {
      view_.Show(frame);
      view_.Hide();
    }
    return;
  }
  EnsureWindow();
  view_.Show(frame);
  shownGraphics_ = true;
  events_.Presented(Now(), Steady::now());
  if (!replay_) return;
  if (replay_->Viewer().Presented()) {
    ViewerChanged();
  } else {
    UpdateReplayTitle(false);
  }
}

void WindowHost::WaitUntil(MachineTime deadline, WaitReason reason, MachineLink& machine)
{
  EnsureWindow();
  if (reason == WaitReason::Key && machine.KeystrokesWaiting() == 0) events_.KeyWait(Now());
  if (replay_) replay_->BeginWait(machine, Now(), deadline, reason);
  for (;;) {
    if (TakeQuitSignal()) {
      // The program leaves: nothing more to stand still for.
      EndStandingStill();
      clock_.CatchUp(deadline);
      Quit(machine);
      return;
    }
    // A replay's wait that the watcher need not see go by ends at once.
    if (replay_ && replay_->How() == ViewedWait::Jump) {
      clock_.JumpTo(replay_->NextDue());
      replay_->Deliver(machine);
      return;
    }
    ServeRealTimers();
    virtualGamepads_.Feed(gamepads_);
    const Steady::time_point now = Steady::now();
    // The focus pause, or a replay's watcher, holds the clock.
    const bool standingStill = clock_.StandsStill();
    Steady::time_point until = now + (standingStill ? kLongestStillWait : kLongestEventWait);
    // SDL reads controllers only when it is asked for events (and not at
    // all for a window without the focus).
    if (!standingStill && gamepads_.AnyOpen()) until = std::min(until, now + std::chrono::milliseconds(kGamepadLookMs));
    if (!standingStill) {
      // Input is looked for often enough on the real clock, however the
      // machine's waits fall (a slow frame leaves no wait at all), and
      // always before a held key repeats: it may have been let go.
      const bool inputDue = NextStep(deadline).Action == PacedWaitAction::HandOverInput;
      if ((inputDue || now - lastLook_ >= kLookForInputEvery) && TakeEvents(deadline, machine)) return;
      const PacedWaitStep step = NextStep(deadline);
      if (step.Action == PacedWaitAction::HandOverInput) {
        clock_.AdvanceTo(step.At);
        if (replay_ ? replay_->Deliver(machine) : keyboard_.DeliverRepeats(Now(), machine)) return;
        continue;
      }
      if (step.Action == PacedWaitAction::End) {
        clock_.AdvanceTo(step.At);
        return;
      }
      if (step.At != kForever) {
        if (wait_.EndsOnTime()) {
          // The end is known: one sleep to it, which input still cuts short.
          until = std::min(until, clock_.ToSteady(step.At));
        } else {
          // The last stretch, and the many short waits of a step or a fade
          // (the next tick, the end of a retrace), are slept on the clock
          // alone.
          const MachineTime remaining = step.At - clock_.RealNow();
          if (remaining <= kFinishOnTheClockNs) {
            clock_.SleepUntil(step.At);
            continue;
          }
          until = std::min(until, Steady::now() + std::chrono::nanoseconds(remaining - kFinishOnTheClockNs));
        }
      }
    }
    // One look at the display server, blocking until an event comes or the
    // time is up; then every event already there.
    SDL_Event event;
    until = std::min(until, NextRealTimer());
    // What the real clock does beyond this wait's end is not the game's.
    clock_.Blocks(until);
    if (!wait_.Next(event, until)) continue;
    lastLook_ = Steady::now();
    bool delivered = HandleInput(event, deadline, machine);
    while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
      delivered |= HandleInput(event, deadline, machine);
    }
    if (delivered) return;
  }
}

PacedWaitStep WindowHost::NextStep(MachineTime deadline) const
{
  // A held key's next repeat, or the moment a replay's wait ends.
  const MachineTime nextInput = replay_ ? replay_->NextDue() : keyboard_.NextRepeat();
  return NextPacedWaitStep(clock_.RealNow(), deadline, nextInput);
}

bool WindowHost::TakeEvents(MachineTime deadline, MachineLink& machine)
{
  SDL_PumpEvents();
  lastLook_ = Steady::now();
  bool delivered = false;
  SDL_Event event;
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
    delivered |= HandleInput(event, deadline, machine);
  }
  return delivered;
}

bool WindowHost::HandleInput(const SDL_Event& event, MachineTime deadline, MachineLink& machine)
{
  // While the game stands still its clock does not move, for a key either.
  if (!focusPause_.StandsStill() && BringsInput(event, replay_.has_value())) clock_.CatchUp(deadline);
  return Handle(event, machine);
}

bool WindowHost::Handle(const SDL_Event& event, MachineLink& machine)
{
  if (TakenByFocusPause(event)) return false;
  switch (event.type) {
    case SDL_QUIT:
      EndStandingStill();
      Quit(machine);
      return true;
    case SDL_KEYDOWN: {
      if (replay_) {
        const ReplayInput::Pressed pressed = replay_->KeyDown(event.key);
        if (pressed.Window) Perform(*pressed.Window);
        return pressed.Viewer && Command(*pressed.Viewer, machine);
      }
      std::optional<WindowCommand> command;
      const bool delivered = keyboard_.KeyDown(event.key, Now(), machine, command);
      if (command) Perform(*command);
      return delivered;
    }
    case SDL_KEYUP: keyboard_.KeyUp(event.key); return false;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
      keyboard_.OtherEvent();
      gamepads_.Plugged(event, keyboard_.Typematic());
      return false;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      keyboard_.OtherEvent();
      // A replay's keys are its own.
      return !replay_ && gamepads_.Handle(event, {Now(), keyboard_.Typematic(), machine});
    case SDL_TEXTINPUT: return !replay_ && keyboard_.Text(event.text, Now(), machine);
    case SDL_MOUSEMOTION:
      keyboard_.OtherEvent();
      PointerMoved();
      return false;
    case SDL_WINDOWEVENT:
      keyboard_.OtherEvent();
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
        EndStandingStill();
        Quit(machine);
        return true;
      }
      HandleWindowEvent(event.window);
      return false;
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
  // The player stops watching: the rest of the replay is not played, and
  // the program ends on the clock.
  if (replay_) {
    replay_->Stop();
    clock_.Hold(false);
  }
  machine.RequestQuit();
}

void WindowHost::HandleWindowEvent(const SDL_WindowEvent& event)
{
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: Apply(focusPause_.FocusGained()); return;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      keyboard_.FocusLost();
      Apply(focusPause_.FocusLost());
      return;
    case SDL_WINDOWEVENT_MINIMIZED: Apply(focusPause_.SetHidden(true)); return;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      Apply(focusPause_.SetHidden(false));
      view_.Redraw();
      return;
    case SDL_WINDOWEVENT_RESIZED:
      // The player's (or the window manager's) doing; a fullscreen size is
      // the screen's, not the window's.
      if (!view_.Fullscreen()) changes_.Size = WithinDisplays({event.data1, event.data2}, DisplaysSize());
      return;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // Without a window manager nothing else keeps the window from
      // becoming smaller than its smallest size, or larger than the
      // screens (a client's resize to 32767 × 32767); it is drawn once it
      // has a size it may have.
      if (!view_.Fullscreen()) {
        const WindowSize asked{event.data1, event.data2};
        const WindowSize fits = WithinDisplays(asked, DisplaysSize());
        if (fits != asked) {
          SDL_SetWindowSize(view_.Window(), fits.Width, fits.Height);
          return;
        }
      }
      view_.Redraw();
      return;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN: view_.Redraw(); return;
    default: return;
  }
}

void WindowHost::Apply(FocusPauseChange change)
{
  switch (change) {
    case FocusPauseChange::None: return;
    case FocusPauseChange::Paused:
      clock_.Pause();
      events_.Paused(Now(), Steady::now());
      view_.SetDimmed(true, kGoOnLine);
      return;
    case FocusPauseChange::Back: events_.FocusBack(Now(), Steady::now()); return;
    case FocusPauseChange::Resumed:
      clock_.Resume();
      events_.Resumed(Now(), Steady::now());
      view_.SetDimmed(false);
      return;
  }
}

bool WindowHost::TakenByFocusPause(const SDL_Event& event)
{
  if (!focusPause_.StandsStill()) return false;
  switch (event.type) {
    case SDL_KEYDOWN:
      // The window's own keys still do their work; a modifier alone (the
      // Alt of Alt+Tab coming back) is no key to go on with.
      if (WindowCommandOf(event.key.keysym)) return false;
      keyboard_.DropTextAfterKey();
      if (event.key.repeat == 0 && PhysicalKeyOfScancode(event.key.keysym.scancode)) {
        Apply(focusPause_.KeyPressed());
      }
      return true;
    case SDL_TEXTINPUT:
      // Text of a key taken, or an input method's: the program gets none.
      Apply(focusPause_.KeyPressed());
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
      // A controller's button goes on as a key does.
      Apply(focusPause_.KeyPressed());
      return true;
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: return true;
    default: return false;
  }
}

void WindowHost::EndStandingStill() { Apply(focusPause_.End()); }

void WindowHost::Perform(WindowCommand command)
{
  switch (command) {
    case WindowCommand::ToggleFullscreen:
      view_.ToggleFullscreen();
      changes_.Fullscreen = view_.Fullscreen();
      if (view_.Fullscreen()) {
        hidePointerAt_.reset();
        SDL_ShowCursor(SDL_DISABLE);
      } else {
        PointerMoved();
      }
      return;
    case WindowCommand::Screenshot: TakeScreenshot(); return;
  }
}

void WindowHost::TakeScreenshot()
{
  ScreenshotFiles files;
  // Writing the large picture takes a while of the real clock that the
  // game would otherwise see go by at once afterwards.
  const bool stillAlready = clock_.Paused();
  clock_.Pause();
  const std::string error = WriteScreenshot(view_.Picture(), ScreenshotFolder(), files);
  if (!stillAlready) clock_.Resume();
  if (!error.empty()) {
    std::fprintf(stderr, "tolvar: screenshot not written: %s\n", error.c_str());
    ShowTitleFor(std::string(kWindowTitle) + ": screenshot not written");
    return;
  }
  const std::string plain = std::filesystem::absolute(files.Plain).lexically_normal().string();
  const std::string large = std::filesystem::absolute(files.FourByThree).lexically_normal().string();
  std::fprintf(stderr, "tolvar: screenshot %s and %s\n", plain.c_str(), large.c_str());
  ShowTitleFor(std::string(kWindowTitle) + ": screenshot " + plain);
}

void WindowHost::ShowTitleFor(const std::string& title)
{
  if (!view_.IsOpen()) return;
  SDL_SetWindowTitle(view_.Window(), title.c_str());
  titleBackAt_ = Steady::now() + kTitleMessageTime;
}

void WindowHost::PointerMoved()
{
  if (!view_.IsOpen() || view_.Fullscreen()) return;
  if (!hidePointerAt_) SDL_ShowCursor(SDL_ENABLE);
  hidePointerAt_ = Steady::now() + kPointerShownTime;
}

void WindowHost::ServeRealTimers()
{
  const Steady::time_point now = Steady::now();
  if (titleBackAt_ && now >= *titleBackAt_) {
    titleBackAt_.reset();
    if (view_.IsOpen()) SDL_SetWindowTitle(view_.Window(), OwnTitle().c_str());
  }
  if (hidePointerAt_ && now >= *hidePointerAt_) {
    hidePointerAt_.reset();
    SDL_ShowCursor(SDL_DISABLE);
  }
  if (replayTitleAt_ && now >= *replayTitleAt_) UpdateReplayTitle(false);
}

WindowHost::Steady::time_point WindowHost::NextRealTimer() const
{
  Steady::time_point next = Steady::time_point::max();
  for (const std::optional<Steady::time_point>& due : {titleBackAt_, hidePointerAt_, replayTitleAt_}) {
    if (due) next = std::min(next, *due);
  }
  return next;
}

void WindowHost::PlayBack(ReplayPlayback& playback, int speed, bool skipIdle)
{
  replay_.emplace(playback, speed, skipIdle);
  ViewerChanged();
}

void WindowHost::ViewerChanged()
{
  const ReplayViewState& state = replay_->Viewer().State();
  replay_->PaceClock(clock_);
  // The title first: once a test reads the line, the window says so too.
  UpdateReplayTitle(true);
  events_.ReplayViewed(Now(), state.Speed, state.SkipIdle, ReplayPhaseName(state.Phase));
}

bool WindowHost::Command(ViewerCommand command, MachineLink& machine)
{
  if (command.What == ViewerCommand::Kind::Stop) {
    EndStandingStill();
    Quit(machine);
    return true;
  }
  if (replay_->Viewer().Apply(command)) ViewerChanged();
  return false;
}

std::string WindowHost::OwnTitle() const
{
  if (!replay_) return kWindowTitle;
  const ReplayViewer& viewer = replay_->Viewer();
  const MachineTime place = replay_->Place(clock_.Now(), clock_.RealNow());
  return std::string(kWindowTitle) + ": " + ReplayBanner(viewer.State(), place, viewer.Length());
}

void WindowHost::UpdateReplayTitle(bool now)
{
  if (!replay_ || !view_.IsOpen()) return;
  const Steady::time_point at = Steady::now();
  if (!now && replayTitleAt_ && at < *replayTitleAt_) return;
  const std::string title = OwnTitle();
  // A screenshot's path keeps the title for its while.
  if (title != replayTitle_ && !titleBackAt_) SDL_SetWindowTitle(view_.Window(), title.c_str());
  replayTitle_ = title;
  // While it plays, the time goes on within a long wait too.
  replayTitleAt_.reset();
  if (replay_->Viewer().State().Phase == ReplayPhase::Playing) replayTitleAt_ = at + kReplayTitleEvery;
}

void WindowHost::AwaitReplayClosed(bool inStep)
{
  if (!replay_ || replay_->Stopped() || !view_.IsOpen() || !shownGraphics_) return;
  // The focus pause is over: nothing more goes on to stand still for.
  EndStandingStill();
  replay_->Viewer().End(inStep);
  ViewerChanged();
  std::string line(inStep ? kReplayEndedLine : kReplayOutOfStepLine);
  line += kReplayClosesLine;
  // Along the bottom: the last picture's middle (the best scores, the
  // board) stays to be seen.
  view_.SetDimmed(true, line, HostLinePlace::Bottom);
  for (;;) {
    if (TakeQuitSignal()) return;
    ServeRealTimers();
    SDL_Event event;
    if (!wait_.Next(event, std::min(Steady::now() + kLongestStillWait, NextRealTimer()))) continue;
    do {
      switch (event.type) {
        case SDL_QUIT: return;
        case SDL_KEYDOWN: {
          const ReplayInput::Pressed pressed = replay_->KeyDown(event.key);
          if (pressed.Window) Perform(*pressed.Window);
          const SDL_Scancode key = event.key.keysym.scancode;
          const bool enter = !pressed.Window && (key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_KP_ENTER);
          if (enter || (pressed.Viewer && pressed.Viewer->What == ViewerCommand::Kind::Stop)) return;
          break;
        }
        case SDL_MOUSEMOTION: PointerMoved(); break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_CLOSE) return;
          HandleWindowEvent(event.window);
          break;
        case SDL_RENDER_TARGETS_RESET: view_.Redraw(); break;
        case SDL_RENDER_DEVICE_RESET: view_.Reset(); break;
        default: break;
      }
    } while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0);
  }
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

void WindowHost::Finish(int exitStatus, std::string_view advice)
{
  view_.Close();
  virtualGamepads_.Stop();
  gamepads_.Stop();
  if (!console_.empty() && WantsMessageBox()) {
    // The program is over: a quit signal may end the process while the box
    // waits for its button.
    RestoreDefaultQuitSignals();
    std::string text = ConsoleTextAsUtf8(console_, true);
    if (!advice.empty()) {
      text += '\n';
      text += advice;
    }
    events_.MessageBox(text);
    if (SDL_ShowSimpleMessageBox(exitStatus == 0 ? SDL_MESSAGEBOX_INFORMATION : SDL_MESSAGEBOX_ERROR, kWindowTitle,
                                 text.c_str(), nullptr) != 0) {
      std::fprintf(stderr, "tolvar: no message box: %s\n", SDL_GetError());
    }
  }
  if (sdlStarted_) SDL_Quit();
  sdlStarted_ = false;
}

}  // namespace tolvar
