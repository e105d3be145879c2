/*
 * Keeps the day's tick count and turns it into a time of day. The interrupt routine or its batch
 * form advances the count in the current machine's BiosClock; GetTimeOfDay has due interrupts
 * delivered before it reads that count.
 */
#include "machine/bios_clock.h"

#include "machine/interrupts.h"
#include "machine/machine.h"
#include "machine/ports.h"
#include "machine/timer_chip.h"

namespace tolvar {

namespace {
constexpr std::uint64_t kMsPerDay = 86'400'000;
}

std::uint32_t TicksForTimeOfDay(std::uint32_t msSinceMidnight)
{
  const std::uint64_t ms = msSinceMidnight % kMsPerDay;
  // The product needs 64 bits; noon, 43,200,000 ms, gives 786,520 ticks.
  return static_cast<std::uint32_t>(ms * kTicksPerDay / kMsPerDay);
}

void BiosTimerInterrupt()
{
  BiosClock& clock = CurrentMachine().Bios;
  if (++clock.TicksToday >= kTicksPerDay) {
    clock.TicksToday = 0;
    clock.MidnightPassed = true;
  }
  PortOut(kInterruptControllerPort, kEndOfInterrupt);
}

bool BiosTimerInterrupts(std::uint64_t count)
{
  BiosClock& clock = CurrentMachine().Bios;
  // From such a count one interrupt goes to 0, which the modulo below would not give, so the batch
  // is refused with nothing changed.
  if (clock.TicksToday >= kTicksPerDay) return false;  // the first one wraps it
  const std::uint64_t ticks = clock.TicksToday + count;
  if (ticks >= kTicksPerDay) clock.MidnightPassed = true;
  clock.TicksToday = static_cast<std::uint32_t>(ticks % kTicksPerDay);
  PortOut(kInterruptControllerPort, kEndOfInterrupt);
  return true;
}

TimeOfDay GetTimeOfDay()
{
  Machine& machine = CurrentMachine();
  machine.DeliverDueInterrupts();
  // The operating system counts a day as exactly kTicksPerDay ticks.
  const std::uint64_t hundredths = std::uint64_t{machine.Bios.TicksToday} * (kMsPerDay / 10) / kTicksPerDay;
  TimeOfDay time;
  // A count below kTicksPerDay keeps hundredths below 8,640,000, so the hours end at 23.
  time.Hours = static_cast<std::uint8_t>(hundredths / 360'000);
  time.Minutes = static_cast<std::uint8_t>(hundredths / 6'000 % 60);
  time.Seconds = static_cast<std::uint8_t>(hundredths / 100 % 60);
  time.Hundredths = static_cast<std::uint8_t>(hundredths % 100);
  return time;
}

}  // namespace tolvar
