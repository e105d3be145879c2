#include "host/common/paced_clock.h"

#include <algorithm>
#include <thread>

namespace tolvar {

MachineTime PacedClock::RealNow() const
{
  const Steady::time_point at = paused_ ? pausedAt_ : Steady::now();
  const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(at - start_ - pausedTotal_);
  return std::max(now_, static_cast<MachineTime>(elapsed.count()));
}

PacedClock::Steady::time_point PacedClock::ToSteady(MachineTime t) const
{
  return start_ + pausedTotal_ + std::chrono::nanoseconds(t);
}

void PacedClock::SleepUntil(MachineTime t)
{
  if (t <= now_) return;
  // A pause would leave the sleep too early; the caller looks again.
  if (!paused_) std::this_thread::sleep_until(ToSteady(t));
  if (RealNow() >= t) now_ = t;
}

void PacedClock::CatchUp(MachineTime limit) { now_ = std::max(now_, std::min(RealNow(), limit)); }

void PacedClock::AdvanceTo(MachineTime t) { now_ = std::max(now_, std::min(t, RealNow())); }

void PacedClock::Pause()
{
  if (paused_) return;
  pausedAt_ = Steady::now();
  paused_ = true;
}

void PacedClock::Resume()
{
  if (!paused_) return;
  pausedTotal_ += Steady::now() - pausedAt_;
  paused_ = false;
}

}  // namespace tolvar
