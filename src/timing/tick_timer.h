// The millisecond tick timer. The interval timer is reprogrammed to
// interrupt about 1000 times a second; TimerTick counts every interrupt in
// TickCount and passes exactly the standard share of them (1193 of every
// 65,536 with the divisor 1193) on to the routine that was there before, so
// the system clock keeps the time of day.
#pragma once

#include <cstdint>

#include "machine/interrupts.h"

namespace tolvar {

inline constexpr std::uint16_t kTickRate = 1000;  // ticks per second
inline constexpr std::uint8_t kTimerCommandRateGenerator = 0x34;

// Interrupts since PlayGame last set it to 0; wraps from 65535 to 0.
extern std::uint16_t TickCount;
extern std::int32_t TickAccumulator;  // input cycles not yet passed on
extern std::int32_t TickDivisor;      // input cycles per tick
extern InterruptRoutine SavedTimerVector;

void InstallTimer(InterruptRoutine handler, std::uint16_t rate);
void RemoveTimer();
void TimerTick();
// TimerTick's batch form (machine/interrupts.h): `count` ticks at once.
bool TimerTicks(std::uint64_t count);
bool TimerInstalled();
// The timer's globals as a freshly loaded program finds them: zero.
void ClearTickTimer();

}  // namespace tolvar
