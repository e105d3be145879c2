// The programmable interval timer, counter 0, which raises interrupt
// request 0 (interrupt 08h).
//
//   0x43  command: bits 7-6 counter, 5-4 access (3 = low then high byte),
//         3-1 mode, 0 BCD. 0x34 selects counter 0, low/high, mode 2.
//   0x40  counter 0 data: the count's low byte, then its high byte. The new
//         count takes effect when the high byte arrives; 0 means 65,536.
//
// In mode 2 (rate generator) the chip interrupts once every `count` input
// cycles of 1,193,181 Hz. Interrupt k after a load is due at the load time
// plus k × count cycles, computed from the total each time.
#pragma once

#include <cstdint>

#include "machine/machine_time.h"

namespace tolvar {

inline constexpr std::uint16_t kTimerCommandPort = 0x43;
inline constexpr std::uint16_t kTimerCounter0Port = 0x40;
inline constexpr std::int64_t kTimerInputHz = 1'193'181;
inline constexpr std::uint32_t kStandardTimerCount = 65'536;

// The length of `count` input cycles in whole nanoseconds, and what is left
// over in units of 1/kTimerInputHz ns: k × count cycles last exactly
// k × whole + (k × left over) / kTimerInputHz ns, rounded down.
struct InterruptPeriod {
  std::int64_t WholeNs;
  std::int64_t LeftOver;
};

constexpr InterruptPeriod PeriodOf(std::uint32_t count)
{
  const std::int64_t scaled = std::int64_t{count} * kNsPerSecond;
  return {scaled / kTimerInputHz, scaled % kTimerInputHz};
}

struct TimerChip {
  std::uint32_t Count = kStandardTimerCount;               // input cycles per interrupt
  InterruptPeriod Period = PeriodOf(kStandardTimerCount);  // of Count
  std::uint8_t Mode = 3;                                   // the BIOS programs mode 3; same rate
  MachineTime LoadTime = 0;                                // when Count took effect
  std::int64_t Raised = 0;                                 // interrupts raised since then
  // A command for counter 0 is waiting for its low or high byte.
  bool ExpectLowByte = false;
  bool ExpectHighByte = false;
  std::uint8_t LowByte = 0;
};

// When interrupt k after the load is due. Inline: asked at every wait and
// for every interrupt served. The same as CyclesToNs(k × Count,
// kTimerInputHz), in two multiplications that do not wait for each other.
inline MachineTime TimerInterruptDue(const TimerChip& chip, std::int64_t k)
{
  return chip.LoadTime + k * chip.Period.WholeNs + k * chip.Period.LeftOver / kTimerInputHz;
}
inline MachineTime NextTimerInterrupt(const TimerChip& chip) { return TimerInterruptDue(chip, chip.Raised + 1); }
// The number, counted from the load, of the last interrupt due by `t`
// (Raised when none is left).
std::int64_t LastTimerInterruptBy(const TimerChip& chip, MachineTime t);
void TimerCommandPort(TimerChip& chip, std::uint8_t value);
void TimerCounter0Port(TimerChip& chip, std::uint8_t value, MachineTime now);

}  // namespace tolvar
