#include "host/common/paced_clock.h"

#include <algorithm>
#include <thread>

namespace tolvar {

bool PacedClock::Unscheduled(Steady::time_point at) const
{
  // Longer than any late wake-up: the process was not scheduled.
  return watching_ && !StandsStill() && at > explainedUntil_ && at - explainedUntil_ > kLongestLateWakeUp;
}

MachineTime PacedClock::PlaceAt(Steady::time_point at) const
{
  if (StandsStill()) return anchorPlace_;
  // A gap not yet left out counts for nothing already.
  const Steady::time_point counted = Unscheduled(at) ? explainedUntil_ : at;
  const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(counted - anchor_);
  return anchorPlace_ + rate_ * static_cast<MachineTime>(elapsed.count());
}

MachineTime PacedClock::RealPlace() const { return PlaceAt(readSteady_()); }

PacedClock::Steady::time_point PacedClock::Look()
{
  const Steady::time_point at = readSteady_();
  if (!watching_ || StandsStill()) return at;
  if (Unscheduled(at)) {
    anchorPlace_ = PlaceAt(at);
    anchor_ = at;
  }
  explainedUntil_ = at;
  return at;
}

MachineTime PacedClock::RealNow() const { return std::max(now_, RealPlace()); }

void PacedClock::Blocks(Steady::time_point latest)
{
  const Steady::time_point at = Look();
  watching_ = true;
  explainedUntil_ = std::max(at, latest);
}

PacedClock::Steady::time_point PacedClock::ToSteady(MachineTime t) const
{
  // While the clock stands still, or after a gap not yet left out, as if
  // it went on now.
  const Steady::time_point at = readSteady_();
  if (StandsStill() || Unscheduled(at)) return at + std::chrono::nanoseconds((t - PlaceAt(at)) / rate_);
  return anchor_ + std::chrono::nanoseconds((t - anchorPlace_) / rate_);
}

void PacedClock::SleepUntil(MachineTime t)
{
  if (t <= now_) return;
  // A pause would leave the sleep too early; the caller looks again.
  if (!StandsStill()) {
    Blocks(ToSteady(t));
    std::this_thread::sleep_until(ToSteady(t));
  }
  if (RealNow() >= t) now_ = t;
}

void PacedClock::CatchUp(MachineTime limit)
{
  Look();
  now_ = std::max(now_, std::min(RealNow(), limit));
}

void PacedClock::AdvanceTo(MachineTime t)
{
  Look();
  now_ = std::max(now_, std::min(t, RealNow()));
}

void PacedClock::JumpTo(MachineTime t)
{
  Look();
  now_ = std::max(now_, t);
  Anchor(std::max(RealPlace(), now_));
}

void PacedClock::SetRate(int rate)
{
  rate = std::max(rate, 1);
  if (rate == rate_) return;
  Look();
  Anchor(RealPlace());
  rate_ = rate;
}

void PacedClock::SetStill(bool paused, bool held)
{
  Look();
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
  // What stood still, or was counted anew, is no gap.
  explainedUntil_ = std::max(explainedUntil_, anchor_);
}

}  // namespace tolvar
