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
#pragma once

#include <chrono>

#include "machine/machine_time.h"

namespace tolvar {

class PacedClock {
 public:
  using Steady = std::chrono::steady_clock;
  // The real clock; tests give one of their own.
  using ReadSteady = Steady::time_point (*)();

  explicit PacedClock(ReadSteady readSteady = &Steady::now) : readSteady_(readSteady), anchor_(readSteady_()) {}

  // Machine time now; the same until the next wait moves it.
  MachineTime Now() const { return now_; }

  // Where machine time would stand if it followed the real clock now: the
  // real time since the start at the rates it ran at, less the time spent
  // paused or held, and the jumps.
  MachineTime RealNow() const;

  // The steady clock's time at which machine time `t` falls due, at the
  // rate now, as if the clock ran from now on.
  Steady::time_point ToSteady(MachineTime t) const;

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
  // Where the real clock stands in machine time, unclamped.
  MachineTime RealPlace() const;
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
};

}  // namespace tolvar
