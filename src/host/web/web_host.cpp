#include "host/web/web_host.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "host/common/console_text.h"
#include "host/common/host_lettering.h"
#include "host/common/paced_wait.h"
#include "host/web/web_keys.h"

namespace tolvar {

namespace {

constexpr double kNsPerMsAsDouble = 1e6;
// A changed picture is drawn at the first wait at least this long: the
// browser paints it meanwhile. Shorter waits come in bursts (a game step's
// ticks, the end of a frame's retrace) and are followed by a longer one.
constexpr MachineTime kPaintTimeNs = MsToNs(4);
// The longest the program runs on without the page's wait while it catches
// up (a slow machine, pictures that take long to draw): about a frame of
// the browser's 60 Hz. Then a wait that is already due still lets the
// browser have its turn first, so no task of the tab's comes near the
// 50 ms of a long one. Much shorter, the browser's own painting between
// the turns would make more frames late.
constexpr auto kLongestRun = std::chrono::milliseconds(16);

constexpr std::string_view kFocusPauseSetting = "focus-pause";

// The buttons' keys: the defaults, with the page's kept settings over them
// (`gamepad-BUTTON = KEY` as the window's settings file has them, one
// setting each); a bad one is named on the browser's console and ignored.
GamepadMapping PageGamepadMapping()
{
  GamepadMapping mapping = DefaultGamepadMapping();
  char key[kPageSettingBytes] = {};
  char value[kPageSettingBytes] = {};
  for (int index = 0; tolvar_page_setting(index, key, value); ++index) {
    std::string problem;
    if (SetGamepadSetting(mapping, key, value, problem) == GamepadSetting::Bad) {
      std::fprintf(stderr, "tolvar: the page's setting %s: %s; ignored\n", key, problem.c_str());
    }
  }
  return mapping;
}

// Whether the game stands still while the page is in the background: the
// page's kept setting `focus-pause = yes | no`, as the window's settings
// file has it; yes unless it says no.
bool PageFocusPause()
{
  char key[kPageSettingBytes] = {};
  char value[kPageSettingBytes] = {};
  bool on = true;
  for (int index = 0; tolvar_page_setting(index, key, value); ++index) {
    if (std::string_view(key) != kFocusPauseSetting) continue;
    const std::string_view said = value;
    if (said == "yes" || said == "no") {
      on = said == "yes";
    } else {
      std::fprintf(stderr, "tolvar: the page's setting %s: \"%s\" is neither yes nor no; ignored\n", key, value);
    }
  }
  return on;
}

}  // namespace

WebHost::WebHost() : gamepads_(PageGamepadMapping()), focusPause_(PageFocusPause()) {}

void WebHost::WaitUntil(MachineTime deadline, WaitReason reason, MachineLink& machine)
{
  if (display_.Pending() && (reason == WaitReason::Key || deadline - clock_.RealNow() >= kPaintTimeNs)) {
    display_.Flush();
  }
  if (reason == WaitReason::Key && machine.KeystrokesWaiting() == 0) tolvar_page_awaits_key();
  for (;;) {
    if (TakeEvents(&machine, deadline)) return;
    if (focusPause_.StandsStill()) {
      // Until the page is back and a key goes on: no deadline comes.
      display_.Flush();
      PageWait(-1.0);
      continue;
    }
    const MachineTime realNow = clock_.RealNow();
    const PacedWaitStep step = NextPacedWaitStep(realNow, deadline, keyboard_.NextRepeat());
    if (step.Action == PacedWaitAction::HandOverInput) {
      clock_.AdvanceTo(step.At);
      if (keyboard_.DeliverRepeats(Now(), machine)) return;
      continue;
    }
    if (step.Action == PacedWaitAction::End) {
      if (PacedClock::Steady::now() - runStart_ >= kLongestRun) {
        PageWait(0.0);
        continue;
      }
      clock_.AdvanceTo(step.At);
      return;
    }
    PageWait(step.At == kForever ? -1.0 : static_cast<double>(step.At - realNow) / kNsPerMsAsDouble);
  }
}

void WebHost::PageWait(double ms)
{
  tolvar_page_wait(ms);
  runStart_ = PacedClock::Steady::now();
}

bool WebHost::TakeEvents(MachineLink* machine, MachineTime deadline)
{
  bool delivered = false;
  PageEvent event;
  while (tolvar_page_take_event(&event)) {
    if (TakenByFocusPause(event)) {
      event = PageEvent{};
      continue;
    }
    // Input moves machine time to the moment it came, within the wait.
    const bool input = event.Kind == PageEventKind::KeyDown || event.Kind == PageEventKind::Text ||
                       event.Kind == PageEventKind::Quit || event.Kind == PageEventKind::GamepadButton ||
                       event.Kind == PageEventKind::GamepadAxis;
    // While the game stands still its clock does not move, for a key either.
    if (input && machine != nullptr && !focusPause_.StandsStill()) clock_.CatchUp(deadline);
    switch (event.Kind) {
      case PageEventKind::KeyDown:
        if (machine != nullptr) delivered |= keyboard_.KeyDown(event, Now(), *machine);
        break;
      case PageEventKind::KeyUp: keyboard_.KeyUp(event); break;
      case PageEventKind::Text:
        if (machine != nullptr) delivered |= keyboard_.Text(event, *machine);
        break;
      case PageEventKind::FocusLost:
        keyboard_.FocusLost();
        Apply(focusPause_.FocusLost());
        break;
      case PageEventKind::Focused: Apply(focusPause_.FocusGained()); break;
      case PageEventKind::Settings: Apply(focusPause_.SetEnabled(PageFocusPause())); break;
      case PageEventKind::Resize: display_.Redraw(); break;
      case PageEventKind::Quit:
        // The program leaves: nothing more to stand still for.
        Apply(focusPause_.End());
        if (machine != nullptr) {
          machine->RequestQuit();
          delivered = true;
        }
        break;
      case PageEventKind::Restart:
        // What comes after it is the next run's.
        restartAsked_ = true;
        return delivered;
      case PageEventKind::Hidden:
        keyboard_.FocusLost();
        Apply(focusPause_.SetHidden(true));
        break;
      case PageEventKind::Shown: Apply(focusPause_.SetHidden(false)); break;
      case PageEventKind::GamepadButton:
      case PageEventKind::GamepadAxis:
      case PageEventKind::GamepadGone:
        if (machine != nullptr) delivered |= gamepads_.Handle(event, {Now(), keyboard_.Typematic(), *machine});
        break;
      case PageEventKind::None: break;
    }
    event = PageEvent{};
  }
  return delivered;
}

int WebHost::LockFile(int handle, FileLock action)
{
  return tolvar_page_lock_file(handle, action == FileLock::Take ? 1 : 0);
}

void WebHost::Apply(FocusPauseChange change)
{
  switch (change) {
    case FocusPauseChange::None: return;
    case FocusPauseChange::Paused:
      clock_.Pause();
      display_.SetDimmed(true, kGoOnLine);
      tolvar_page_focus_pause_changed(kPageStoodStill);
      return;
    case FocusPauseChange::Back: tolvar_page_focus_pause_changed(kPageFocusBack); return;
    case FocusPauseChange::Resumed:
      clock_.Resume();
      display_.SetDimmed(false);
      tolvar_page_focus_pause_changed(kPageWentOn);
      return;
  }
}

bool WebHost::TakenByFocusPause(const PageEvent& event)
{
  if (!focusPause_.StandsStill()) return false;
  switch (event.Kind) {
    case PageEventKind::KeyDown:
      // A modifier alone is no key to go on with.
      if (event.Repeat == 0 && (PhysicalKeyOfCode(event.Code) || event.Text[0] != '\0')) {
        Apply(focusPause_.KeyPressed());
      }
      return true;
    case PageEventKind::Text: Apply(focusPause_.KeyPressed()); return true;
    case PageEventKind::GamepadButton:
      // A controller's button pressed goes on as a key does.
      if (event.Value > 0) Apply(focusPause_.KeyPressed());
      return true;
    case PageEventKind::GamepadAxis: return true;
    default: return false;
  }
}

int WebHost::ConsoleWrite(std::string_view bytes)
{
  const std::string text = ConsoleTextAsUtf8(bytes, true);
  tolvar_page_console(text.data(), static_cast<int>(text.size()));
  return 0;
}

void WebHost::AwaitRestart(int exitStatus)
{
  display_.Flush();
  tolvar_page_program_ended(exitStatus);
  keyboard_.FocusLost();
  restartAsked_ = false;
  while (!restartAsked_) {
    PageWait(-1.0);
    TakeEvents(nullptr, kForever);
  }
}

}  // namespace tolvar
