#include "host/common/paced_clock.h"

#include <algorithm>
#include <thread>

namespace tolvar {

MachineTime PacedClock::RealPlace() const
{
  if (StandsStill()) return anchorPlace_;
  const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(readSteady_() - anchor_);
  return anchorPlace_ + rate_ * static_cast<MachineTime>(elapsed.count());
}

MachineTime PacedClock::RealNow() const { return std::max(now_, RealPlace()); }

PacedClock::Steady::time_point PacedClock::ToSteady(MachineTime t) const
{
  // While the clock stands still, as if it went on now.
  const Steady::time_point from = StandsStill() ? readSteady_() : anchor_;
  return from + std::chrono::nanoseconds((t - anchorPlace_) / rate_);
}

void PacedClock::SleepUntil(MachineTime t)
{
  if (t <= now_) return;
  // A pause would leave the sleep too early; the caller looks again.
  if (!StandsStill()) std::this_thread::sleep_until(ToSteady(t));
  if (RealNow() >= t) now_ = t;
}

void PacedClock::CatchUp(MachineTime limit) { now_ = std::max(now_, std::min(RealNow(), limit)); }

void PacedClock::AdvanceTo(MachineTime t) { now_ = std::max(now_, std::min(t, RealNow())); }

void PacedClock::JumpTo(MachineTime t)
{
  now_ = std::max(now_, t);
  Anchor(std::max(RealPlace(), now_));
}

void PacedClock::SetRate(int rate)
{
  rate = std::max(rate, 1);
  if (rate == rate_) return;
  Anchor(RealPlace());
  rate_ = rate;
}

void PacedClock::SetStill(bool paused, bool held)
{
  const bool wasStill = StandsStill();
  const MachineTime place = RealPlace();
  paused_ = paused;
  held_ = held;
  // Stopping keeps the place; going on counts from it.
  if (StandsStill() != wasStill) Anchor(place);
}

void PacedClock::Anchor(MachineTime place)
{
  anchor_ = readSteady_();
  anchorPlace_ = place;
}

}  // namespace tolvar
