// The system's own routine behind interrupt 08h and the time of day it keeps.
//
// At the standard rate the timer interrupts 1,193,181 / 65,536 ≈ 18.2 times
// a second. Each interrupt adds one to the day's tick count (it wraps at
// 1,573,040 ticks, one day) and acknowledges the interrupt controller. The
// operating system reads the time of day from that count.
#pragma once

#include <cstdint>

namespace tolvar {

inline constexpr std::uint32_t kTicksPerDay = 0x1800B0;

struct BiosClock {
  std::uint32_t TicksToday = 0;
  bool MidnightPassed = false;
};

struct TimeOfDay {
  std::uint8_t Hours = 0;
  std::uint8_t Minutes = 0;
  std::uint8_t Seconds = 0;
  std::uint8_t Hundredths = 0;
};

// The tick count of a time of day given in milliseconds since midnight.
std::uint32_t TicksForTimeOfDay(std::uint32_t msSinceMidnight);

// The standard interrupt 08h routine, and its batch form (interrupts.h).
void BiosTimerInterrupt();
bool BiosTimerInterrupts(std::uint64_t count);

// The operating system's get-time service.
TimeOfDay GetTimeOfDay();

}  // namespace tolvar
