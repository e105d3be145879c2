// How a watcher plays a replay on a host on the real clock (the window,
// the page): faster, with the idle waits jumped, paused, a picture at a
// time. A host maps its keys (ViewerCommandOfKey) or buttons to the
// commands, asks at every wait how it goes (Wait), tells when a changed
// picture was shown (Presented), and shows the state (ReplayBanner).
//
// What the program sees never changes: every wait still ends at the
// machine time the replay gives it, so the replay ends on its end line's
// table at any speed. Only how much real time each wait takes changes:
//
//   speed N      machine time runs N times as fast as the real clock
//                (the paced clock's rate)
//   skip idle    a wait for a key that the replay ends later is jumped:
//                machine time moves to its end at once. While the machine
//                waits, no interrupt is served and nothing is drawn, so a
//                key's wait shows one still picture (the idle menu, a
//                picture screen, the paused game) from its start to its
//                end; the fades before and after it are timed waits and
//                play at the speed
//   pause        the clock stands still (held) until the watcher goes on
//   step         one changed picture: from where it stands, machine time
//                runs at once to the next picture the program draws (the
//                snake's next step, a fade's next frame, the next letter of
//                a name), which is shown, and there it stands still again.
//                Pressed while playing, it pauses at the next picture.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "keys/key_translation.h"
#include "machine/host.h"
#include "machine/machine_time.h"

namespace tolvar {

inline constexpr std::array<int, 6> kReplaySpeeds = {1, 2, 4, 8, 16, 32};
bool IsReplaySpeed(int speed);

struct ViewerCommand {
  enum class Kind : std::uint8_t { TogglePause, Step, Faster, Slower, SetSpeed, ToggleSkip, Stop };
  Kind What = Kind::TogglePause;
  int Speed = 0;  // SetSpeed: one of kReplaySpeeds
  bool operator==(const ViewerCommand&) const = default;
};

// The watcher's keys, the same in every host, by their place on the
// keyboard: Space or P pauses and goes on, Right or . steps, Up or +
// (= and the keypad's) is faster, Down or - slower, 1 to 6 choose 1x to
// 32x, S skips the idle waits or not, Esc or Q stops watching. None for
// other keys, and for any held with Ctrl or Alt (the desktop's).
std::optional<ViewerCommand> ViewerCommandOfKey(PhysicalKey key, KeyModifiers modifiers);

enum class ReplayPhase : std::uint8_t { Playing, Paused, Stepping, Ended, OutOfStep };
// "playing", "paused", "stepping", "ended", "out-of-step".
std::string_view ReplayPhaseName(ReplayPhase phase);

struct ReplayViewState {
  int Speed = 1;
  bool SkipIdle = false;
  ReplayPhase Phase = ReplayPhase::Playing;
  bool operator==(const ReplayViewState&) const = default;
};

// How the wait now under way goes on.
enum class ViewedWait : std::uint8_t {
  Paced,  // on the paced clock at the speed
  Jump,   // to its end at once
  Hold,   // not at all: the clock stands still
};

class ReplayViewer {
 public:
  // `length`: the machine time of the replay's end line.
  explicit ReplayViewer(MachineTime length, int speed = 1, bool skipIdle = false);

  // True when the state changed. Stop changes nothing here: the host stops
  // the replay itself.
  bool Apply(ViewerCommand command);

  // At the start of every wait: why the machine waits, machine time now,
  // and when the replay ends the wait.
  void BeginWait(WaitReason reason, MachineTime now, MachineTime end);
  ViewedWait Wait() const;
  // A changed picture was shown; true when a step ended with it.
  bool Presented();
  // The program ended, where the replay says (inStep) or not.
  void End(bool inStep);

  const ReplayViewState& State() const { return state_; }
  MachineTime Length() const { return length_; }

 private:
  MachineTime length_;
  ReplayViewState state_;
  bool idleWait_ = false;  // the wait under way waits for a key the replay gives later
};

// "4×", as the title and the page's buttons name a speed.
std::string ReplaySpeedName(int speed);
// Machine time in whole seconds: "0:05", "22:03", "1:02:03".
std::string ReplayClockText(MachineTime t);
// What the window's title and the page's banner say: "Replay 4×, 1:23 of
// 22:03", with ", skipping idle" and ", paused" when so; "Replay ended,
// 22:03 of 22:03", "Replay out of step, 3:05 of 22:03".
std::string ReplayBanner(const ReplayViewState& state, MachineTime now, MachineTime length);

// The line a host draws over the last picture (in the hosts' lettering:
// printable ASCII).
inline constexpr std::string_view kReplayEndedLine = "The replay has ended";
inline constexpr std::string_view kReplayOutOfStepLine = "The replay went out of step here";

}  // namespace tolvar
