// Machine time for a host on the real clock. It moves only while the
// machine waits: to the deadline of the wait once the real clock has come
// that far, or to the moment input arrived. Work between waits takes no
// machine time, as on the headless host's virtual clock, so the same input
// handed over at the same moments plays out the same way, however late the
// process was woken. It never runs ahead of the real clock; after a late
// wake-up it catches up at once, so nothing drifts.
//
// While paused (the window lost the focus) or held (a replay's watcher
// paused it) the real clock counts for nothing: machine time resumes where
// it stood. A replay may be watched faster: at rate N the real clock's
// every second is N seconds of machine time, and a wait may be jumped,
// machine time moving to its end at once. What the program sees is the
// same at any rate: the same waits end at the same machine times.
//
// So it is with a gap of the real clock that no wait of the host explains
// and that is longer than kLongestLateWakeUp: the process was not
// scheduled at all (stopped with Ctrl+Z until fg, the whole system held),
// and the game would otherwise rush through that time unseen. A host that
// says how long each of its blocks may last (Blocks) has such gaps left
// out; one that never says keeps them, as the real clock has them.
#pragma once

#include <chrono>

#include "machine/machine_time.h"

namespace tolvar {

class PacedClock {
 public:
  using Steady = std::chrono::steady_clock;
  // The real clock; tests give one of their own.
  using ReadSteady = Steady::time_point (*)();

  // Longer than a wake-up comes late on a busy system, or than the
  // program works between two looks at the clock; short enough that a
  // game that was not scheduled rushes no further than this.
  static constexpr auto kLongestLateWakeUp = std::chrono::milliseconds(250);

  explicit PacedClock(ReadSteady readSteady = &Steady::now) : readSteady_(readSteady), anchor_(readSteady_()) {}

  // Machine time now; the same until the next wait moves it.
  MachineTime Now() const { return now_; }

  // Where machine time would stand if it followed the real clock now: the
  // real time since the start at the rates it ran at, less the time spent
  // paused, held or not scheduled, and the jumps.
  MachineTime RealNow() const;

  // The steady clock's time at which machine time `t` falls due, at the
  // rate now, as if the clock ran from now on.
  Steady::time_point ToSteady(MachineTime t) const;

  // The host blocks now (a sleep, a wait for events) until `latest` at
  // the most: the real clock's time until then is the wait's, and only
  // what goes by beyond it unscheduled is left out.
  void Blocks(Steady::time_point latest);

  // Sleeps until the real clock reaches `t`, then moves machine time there.
  void SleepUntil(MachineTime t);
  // Input arrived: machine time moves to the real clock, but not past
  // `limit` (the wait's deadline).
  void CatchUp(MachineTime limit);
  // Moves machine time to `t`, which the real clock has reached.
  void AdvanceTo(MachineTime t);
  // Moves machine time to `t` at once, and the real clock's place with it
  // (unless it was past `t` already): a wait nobody needs to see go by.
  void JumpTo(MachineTime t);

  // Machine time runs `rate` times as fast as the real clock (1 or more)
  // from now on.
  void SetRate(int rate);
  int Rate() const { return rate_; }

  // The focus pause.
  void Pause() { SetStill(true, held_); }
  void Resume() { SetStill(false, held_); }
  // A replay's watcher's pause, apart from the focus's: the clock goes on
  // only when neither holds it.
  void Hold(bool held) { SetStill(paused_, held); }
  bool Paused() const { return paused_; }
  bool Held() const { return held_; }
  bool StandsStill() const { return paused_ || held_; }

 private:
  // Where the real clock stands in machine time, unclamped: now, and at
  // `at`.
  MachineTime RealPlace() const;
  MachineTime PlaceAt(Steady::time_point at) const;
  // Whether the real clock at `at` is past a gap that no block explains.
  bool Unscheduled(Steady::time_point at) const;
  // The real clock read, and a gap since the last look that no block
  // explains left out for good: the real clock's place counts on from
  // where the gap began.
  Steady::time_point Look();
  void SetStill(bool paused, bool held);
  // The real clock's place counts from here on: `place` now.
  void Anchor(MachineTime place);

  ReadSteady readSteady_;
  // At `anchor_` the real clock stood at machine time `anchorPlace_`; it
  // runs on from there at `rate_`, unless paused or held.
  Steady::time_point anchor_;
  MachineTime anchorPlace_ = 0;
  int rate_ = 1;
  bool paused_ = false;
  bool held_ = false;
  MachineTime now_ = 0;
  // Whether the host says how long it blocks; until it does, every gap
  // counts.
  bool watching_ = false;
  // Until when the real clock's time is explained: the last look, or the
  // end of the block announced after it.
  Steady::time_point explainedUntil_{};
};

}  // namespace tolvar
