// Machine time for a host on the real clock. It moves only while the
// machine waits: to the deadline of the wait once the real clock has come
// that far, or to the moment input arrived. Work between waits takes no
// machine time, as on the headless host's virtual clock, so the same input
// handed over at the same moments plays out the same way, however late the
// process was woken. It never runs ahead of the real clock; after a late
// wake-up it catches up at once, so nothing drifts.
//
// While paused (the window lost the focus) the real clock counts for
// nothing: machine time resumes where it stood.
#pragma once

#include <chrono>

#include "machine/machine_time.h"

namespace tolvar {

class PacedClock {
 public:
  using Steady = std::chrono::steady_clock;

  PacedClock() : start_(Steady::now()) {}

  // Machine time now; the same until the next wait moves it.
  MachineTime Now() const { return now_; }

  // Where machine time would stand if it followed the real clock now: the
  // real time since the start, less the time spent paused.
  MachineTime RealNow() const;

  // The steady clock's time at which machine time `t` falls due.
  Steady::time_point ToSteady(MachineTime t) const;

  // Sleeps until the real clock reaches `t`, then moves machine time there.
  void SleepUntil(MachineTime t);
  // Input arrived: machine time moves to the real clock, but not past
  // `limit` (the wait's deadline).
  void CatchUp(MachineTime limit);
  // Moves machine time to `t`, which the real clock has reached.
  void AdvanceTo(MachineTime t);

  void Pause();
  void Resume();
  bool Paused() const { return paused_; }

 private:
  Steady::time_point start_;
  Steady::duration pausedTotal_{};
  Steady::time_point pausedAt_{};
  bool paused_ = false;
  MachineTime now_ = 0;
};

}  // namespace tolvar
