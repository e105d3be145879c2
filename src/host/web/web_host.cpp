#include "host/web/web_host.h"

#include <algorithm>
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

// How often a replay's banner shows where it is while it plays.
constexpr auto kReplayBannerEvery = std::chrono::milliseconds(250);

double MsOf(MachineTime t) { return static_cast<double>(t) / kNsPerMsAsDouble; }

bool IsEnter(const PhysicalKey& key)
{
  return (key.What == PhysicalKey::Kind::Named && key.Named == NamedKey::Enter) ||
         (key.What == PhysicalKey::Kind::Keypad && key.Pad == KeypadKey::Enter);
}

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

void WebHost::Present(const DisplayFrame& frame)
{
  // A replay's last picture stays when its program ends in text mode.
  if (replay_ && frame.Mode != VideoMode::Graphics320x200) return;
  display_.Show(frame);
  if (replay_ && replay_->Viewer().Presented()) ViewerChanged();
}

void WebHost::WaitUntil(MachineTime deadline, WaitReason reason, MachineLink& machine)
{
  if (display_.Pending() && (reason == WaitReason::Key || deadline - clock_.RealNow() >= kPaintTimeNs)) {
    display_.Flush();
  }
  if (reason == WaitReason::Key && machine.KeystrokesWaiting() == 0) tolvar_page_awaits_key();
  if (replay_) replay_->BeginWait(machine, Now(), deadline, reason);
  for (;;) {
    if (TakeEvents(&machine, deadline)) return;
    if (focusPause_.StandsStill() || (replay_ && replay_->How() == ViewedWait::Hold)) {
      // Until the page is back and a key goes on, or the watcher goes
      // on: no deadline comes.
      display_.Flush();
      PageWait(-1.0);
      continue;
    }
    // A replay's wait that the watcher need not see go by ends at once.
    if (replay_ && replay_->How() == ViewedWait::Jump) {
      clock_.JumpTo(replay_->NextDue());
      replay_->Deliver(machine);
      return;
    }
    const MachineTime realNow = clock_.RealNow();
    // A held key's next repeat, or the moment a replay's wait ends.
    const MachineTime nextInput = replay_ ? replay_->NextDue() : keyboard_.NextRepeat();
    const PacedWaitStep step = NextPacedWaitStep(realNow, deadline, nextInput);
    if (step.Action == PacedWaitAction::HandOverInput) {
      clock_.AdvanceTo(step.At);
      if (replay_ ? replay_->Deliver(machine) : keyboard_.DeliverRepeats(Now(), machine)) return;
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
    double ms = step.At == kForever ? -1.0 : MsOf(step.At - realNow);
    if (const double bannerMs = ReplayBannerDueMs(); bannerMs >= 0 && (ms < 0 || bannerMs < ms)) ms = bannerMs;
    PageWait(ms);
    if (replay_ && ReplayBannerDueMs() == 0) ShowReplay(false);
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
    // Input moves machine time to the moment it came, within the wait. A
    // replay's keys are its own: the player's keys are the watcher's.
    const bool keys = event.Kind == PageEventKind::KeyDown || event.Kind == PageEventKind::Text ||
                      event.Kind == PageEventKind::GamepadButton || event.Kind == PageEventKind::GamepadAxis;
    const bool input =
        event.Kind == PageEventKind::Quit || event.Kind == PageEventKind::ReplayChosen || (keys && !replay_);
    // While the game stands still its clock does not move, for a key either.
    if (input && machine != nullptr && !focusPause_.StandsStill()) clock_.CatchUp(deadline);
    switch (event.Kind) {
      case PageEventKind::KeyDown:
        if (replay_) {
          delivered |= WatcherKey(event, machine);
        } else if (machine != nullptr) {
          delivered |= keyboard_.KeyDown(event, Now(), *machine);
        }
        break;
      case PageEventKind::KeyUp: keyboard_.KeyUp(event); break;
      case PageEventKind::Text:
        if (machine != nullptr && !replay_) delivered |= keyboard_.Text(event, *machine);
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
          Quit(*machine);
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
        if (machine != nullptr && !replay_) {
          delivered |= gamepads_.Handle(event, {Now(), keyboard_.Typematic(), *machine});
        }
        break;
      case PageEventKind::ReplayChosen:
        if (!chooseReplay_ || !chooseReplay_()) break;
        // The program running ends, and the replay is watched in the next
        // run, which the events after this one are for.
        replayTaken_ = true;
        Apply(focusPause_.End());
        if (machine != nullptr) {
          Quit(*machine);
          delivered = true;
        }
        return delivered;
      case PageEventKind::ReplayCommand:
        if (replay_) {
          delivered |=
              Command({static_cast<ViewerCommand::Kind>(event.Control), static_cast<int>(event.Value)}, machine);
        }
        break;
      case PageEventKind::None: break;
    }
    event = PageEvent{};
  }
  return delivered;
}

bool WebHost::WatcherKey(const PageEvent& event, MachineLink* machine)
{
  // A held key's repeats are no new command.
  if (event.Repeat != 0) return false;
  const std::optional<PhysicalKey> key = PhysicalKeyOfCode(event.Code);
  if (!key) return false;
  if (const std::optional<ViewerCommand> command = ViewerCommandOfKey(*key, KeyModifiersOfPage(event.Modifiers))) {
    return Command(*command, machine);
  }
  // At the end Enter leaves the last picture too.
  if (machine == nullptr && IsEnter(*key)) replayClosed_ = true;
  return false;
}

bool WebHost::Command(ViewerCommand command, MachineLink* machine)
{
  if (command.What == ViewerCommand::Kind::Stop) {
    if (machine == nullptr) {
      replayClosed_ = true;
      return false;
    }
    Apply(focusPause_.End());
    Quit(*machine);
    return true;
  }
  if (replay_->Viewer().Apply(command)) ViewerChanged();
  return false;
}

void WebHost::Quit(MachineLink& machine)
{
  // The watcher stops watching: the rest of the replay is not played, and
  // the program ends on the clock.
  if (replay_ && !replay_->Stopped()) {
    replay_->Stop();
    clock_.Hold(false);
  }
  machine.RequestQuit();
}

void WebHost::PlayBack(ReplayPlayback& playback)
{
  replay_.emplace(playback, kReplaySpeeds.front(), false);
  ViewerChanged();
}

void WebHost::ViewerChanged()
{
  replay_->PaceClock(clock_);
  ShowReplay(true);
}

void WebHost::ShowReplay(bool changed)
{
  const ReplayViewer& viewer = replay_->Viewer();
  const MachineTime place = replay_->Place(clock_.Now(), clock_.RealNow());
  const std::string banner = ReplayBanner(viewer.State(), place, viewer.Length());
  const ReplayViewState& state = viewer.State();
  tolvar_page_replay_shown(banner.c_str(), state.Speed, state.SkipIdle ? 1 : 0, static_cast<int>(state.Phase),
                           MsOf(place), MsOf(viewer.Length()), changed ? 1 : 0);
  replayShownAt_ = PacedClock::Steady::now();
}

double WebHost::ReplayBannerDueMs() const
{
  if (!replay_ || replay_->Viewer().State().Phase != ReplayPhase::Playing) return -1.0;
  const auto due = replayShownAt_ + kReplayBannerEvery - PacedClock::Steady::now();
  return std::max(0.0, std::chrono::duration<double, std::milli>(due).count());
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
  while (!restartAsked_ && !replayTaken_) {
    PageWait(-1.0);
    TakeEvents(nullptr, kForever);
  }
}

void WebHost::AwaitReplayClosed(bool inStep, const std::string& message)
{
  if (!replay_) return;
  const bool stopped = replay_->Stopped();
  if (!stopped && !replayTaken_) {
    // The focus pause is over: nothing more goes on to stand still for.
    Apply(focusPause_.End());
    replay_->Viewer().End(inStep);
    ViewerChanged();
    tolvar_page_replay_ended(std::string(inStep ? kReplayEndedLine : kReplayOutOfStepLine).c_str(), message.c_str());
    display_.Flush();
    keyboard_.FocusLost();
    while (!replayClosed_ && !replayTaken_) {
      PageWait(-1.0);
      TakeEvents(nullptr, kForever);
    }
  }
  // Another replay comes in its own run, which says so itself.
  if (!replayTaken_) tolvar_page_replay_closed();
}

}  // namespace tolvar
