// Machine time on the real clock: nanoseconds of a steady clock since the
// host started.
#pragma once

#include <chrono>
#include <thread>

#include "machine/machine_time.h"

namespace tolvar {

class RealClock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}

  MachineTime Now() const
  {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start_).count();
  }

  std::chrono::steady_clock::time_point ToSteady(MachineTime t) const { return start_ + std::chrono::nanoseconds(t); }

  void SleepUntil(MachineTime t) const { std::this_thread::sleep_until(ToSteady(t)); }

 private:
  std::chrono::steady_clock::time_point start_;
};

// The local time of day, in milliseconds since midnight, for the BIOS clock.
std::uint32_t LocalTimeOfDayMs();

}  // namespace tolvar
