/*
 * Keeps how a replay is being watched and decides from it how each wait passes. Keys become
 * commands, and Apply works them into the shared state and says whether it changed. BeginWait must
 * come before Wait for every new wait, since Wait relies on the idle mark it leaves. Presented
 * closes a step, and End sets a last phase that no command leaves. The remaining functions put the
 * state and times into words.
 */
#include "host/common/replay_viewer.h"

#include <algorithm>

namespace tolvar {

namespace {

constexpr MachineTime kSecondsPerMinute = 60;
constexpr MachineTime kSecondsPerHour = 60 * kSecondsPerMinute;

constexpr int kFastest = static_cast<int>(kReplaySpeeds.size()) - 1;

constexpr ViewerCommand Command(ViewerCommand::Kind kind) { return {kind, 0}; }
constexpr ViewerCommand SpeedCommand(int speed) { return {ViewerCommand::Kind::SetSpeed, speed}; }

std::string TwoDigits(MachineTime value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// The speeds' places in kReplaySpeeds.
int SpeedIndex(int speed)
{
  // A speed not in the list gets the index one past the last, which is how IsReplaySpeed tells it.
  const auto* found = std::find(kReplaySpeeds.begin(), kReplaySpeeds.end(), speed);
  return static_cast<int>(found - kReplaySpeeds.begin());
}

}  // namespace

bool IsReplaySpeed(int speed) { return SpeedIndex(speed) < static_cast<int>(kReplaySpeeds.size()); }

std::optional<ViewerCommand> ViewerCommandOfKey(PhysicalKey key, KeyModifiers modifiers)
{
  using Kind = ViewerCommand::Kind;
  // With Ctrl or Alt down no key is a command, not even those listed below.
  if (modifiers.Ctrl || modifiers.Alt) return std::nullopt;
  switch (key.What) {
    case PhysicalKey::Kind::Named:
      switch (key.Named) {
        case NamedKey::Space: return Command(Kind::TogglePause);
        case NamedKey::Right: return Command(Kind::Step);
        case NamedKey::Up: return Command(Kind::Faster);
        case NamedKey::Down: return Command(Kind::Slower);
        case NamedKey::Escape: return Command(Kind::Stop);
        default: return std::nullopt;
      }
    case PhysicalKey::Kind::Character:
      switch (key.Plain) {
        case 'p': return Command(Kind::TogglePause);
        case '.': return Command(Kind::Step);
        case '=': return Command(Kind::Faster);
        case '-': return Command(Kind::Slower);
        case 's': return Command(Kind::ToggleSkip);
        case 'q': return Command(Kind::Stop);
        default: break;
      }
      // The digits follow the list's length: '1' is its first speed, and a digit beyond its last
      // gives no command.
      if (key.Plain >= '1' && key.Plain < '1' + static_cast<int>(kReplaySpeeds.size())) {
        return SpeedCommand(kReplaySpeeds[static_cast<std::size_t>(key.Plain - '1')]);
      }
      return std::nullopt;
    case PhysicalKey::Kind::Keypad:
      if (key.Pad == KeypadKey::Plus) return Command(Kind::Faster);
      if (key.Pad == KeypadKey::Minus) return Command(Kind::Slower);
      return std::nullopt;
    case PhysicalKey::Kind::PauseBreak: return Command(Kind::TogglePause);
  }
  return std::nullopt;
}

std::string_view ReplayPhaseName(ReplayPhase phase)
{
  switch (phase) {
    case ReplayPhase::Playing: return "playing";
    case ReplayPhase::Paused: return "paused";
    case ReplayPhase::Stepping: return "stepping";
    case ReplayPhase::Ended: return "ended";
    case ReplayPhase::OutOfStep: return "out-of-step";
  }
  return "playing";
}

ReplayViewer::ReplayViewer(MachineTime length, int speed, bool skipIdle) : length_(length)
{
  // An unlisted speed becomes 1, because Faster and Slower move from the speed's place in the
  // list.
  state_.Speed = IsReplaySpeed(speed) ? speed : 1;
  state_.SkipIdle = skipIdle;
}

bool ReplayViewer::Apply(ViewerCommand command)
{
  using Kind = ViewerCommand::Kind;
  if (state_.Phase == ReplayPhase::Ended || state_.Phase == ReplayPhase::OutOfStep) return false;
  const ReplayViewState before = state_;
  const int index = SpeedIndex(state_.Speed);
  switch (command.What) {
    case Kind::TogglePause:
      // Pausing works only from Playing; a toggle during a step goes on to Playing, as it does
      // from Paused.
      state_.Phase = state_.Phase == ReplayPhase::Playing ? ReplayPhase::Paused : ReplayPhase::Playing;
      break;
    case Kind::Step: state_.Phase = ReplayPhase::Stepping; break;
    // The index is held at the ends of the list, so Faster at the fastest speed changes nothing
    // and Apply returns false.
    case Kind::Faster: state_.Speed = kReplaySpeeds[static_cast<std::size_t>(std::min(index + 1, kFastest))]; break;
    case Kind::Slower: state_.Speed = kReplaySpeeds[static_cast<std::size_t>(std::max(index - 1, 0))]; break;
    case Kind::SetSpeed:
      if (IsReplaySpeed(command.Speed)) state_.Speed = command.Speed;
      break;
    case Kind::ToggleSkip: state_.SkipIdle = !state_.SkipIdle; break;
    // Stop leaves the state alone, so Apply returns false for it: the caller must act on the
    // command itself.
    case Kind::Stop: break;
  }
  return state_ != before;
}

void ReplayViewer::BeginWait(WaitReason reason, MachineTime now, MachineTime end)
{
  // A key wait whose end has already come is not idle, as it has no time to skip.
  idleWait_ = reason == WaitReason::Key && end > now;
}

ViewedWait ReplayViewer::Wait() const
{
  switch (state_.Phase) {
    // A step jumps waits of any reason, not just idle ones, until Presented turns it into a pause.
    case ReplayPhase::Stepping: return ViewedWait::Jump;
    case ReplayPhase::Paused: return ViewedWait::Hold;
    // Only waits for a key are skipped; others keep their pace even with skipping on.
    case ReplayPhase::Playing: return state_.SkipIdle && idleWait_ ? ViewedWait::Jump : ViewedWait::Paced;
    case ReplayPhase::Ended:
    case ReplayPhase::OutOfStep: return ViewedWait::Paced;
  }
  return ViewedWait::Paced;
}

bool ReplayViewer::Presented()
{
  // The first frame presented ends the step. True tells the caller that the phase changed; in
  // other phases a frame changes nothing.
  if (state_.Phase != ReplayPhase::Stepping) return false;
  state_.Phase = ReplayPhase::Paused;
  return true;
}

void ReplayViewer::End(bool inStep) { state_.Phase = inStep ? ReplayPhase::Ended : ReplayPhase::OutOfStep; }

std::string ReplaySpeedName(int speed) { return std::to_string(speed) + "\u00d7"; }

std::string ReplayClockText(MachineTime t)
{
  // Times below zero show as 0:00, and parts of a second are cut off, not rounded.
  const MachineTime seconds = std::max<MachineTime>(t, 0) / kNsPerSecond;
  const MachineTime hours = seconds / kSecondsPerHour;
  const MachineTime minutes = seconds % kSecondsPerHour / kSecondsPerMinute;
  const std::string rest = TwoDigits(seconds % kSecondsPerMinute);
  // Minutes get a leading zero only after hours: 3725 seconds give 1:02:05, 125 give 2:05.
  if (hours > 0) return std::to_string(hours) + ":" + TwoDigits(minutes) + ":" + rest;
  return std::to_string(minutes) + ":" + rest;
}

std::string ReplayBanner(const ReplayViewState& state, MachineTime now, MachineTime length)
{
  std::string banner = "Replay ";
  switch (state.Phase) {
    case ReplayPhase::Ended: banner += "ended"; break;
    case ReplayPhase::OutOfStep: banner += "out of step"; break;
    case ReplayPhase::Playing:
    case ReplayPhase::Paused:
    case ReplayPhase::Stepping:
      banner += ReplaySpeedName(state.Speed);
      if (state.SkipIdle) banner += ", skipping idle";
      // A step is shown as paused too, so the banner's wording stays the same while single frames
      // go by.
      if (state.Phase != ReplayPhase::Playing) banner += ", paused";
      break;
  }
  banner += ", " + ReplayClockText(now) + " of " + ReplayClockText(length);
  return banner;
}

}  // namespace tolvar
