#include "machine/timer_chip.h"

namespace tolvar {

namespace {
constexpr std::uint8_t kCounterField = 0xC0;
constexpr std::uint8_t kAccessField = 0x30;
constexpr std::uint8_t kAccessLowHigh = 0x30;
constexpr std::uint8_t kAccessLowOnly = 0x10;
constexpr std::uint8_t kAccessHighOnly = 0x20;
}  // namespace

std::int64_t LastTimerInterruptBy(const TimerChip& chip, MachineTime t)
{
  if (NextTimerInterrupt(chip) > t) return chip.Raised;
  // A close estimate, made exact by the due times themselves, so the
  // rounding of the division never decides.
  const double periodNs =
      static_cast<double>(chip.Count) * static_cast<double>(kNsPerSecond) / static_cast<double>(kTimerInputHz);
  std::int64_t k = static_cast<std::int64_t>(static_cast<double>(t - chip.LoadTime) / periodNs);
  if (k <= chip.Raised) k = chip.Raised + 1;
  while (TimerInterruptDue(chip, k) > t) --k;
  while (TimerInterruptDue(chip, k + 1) <= t) ++k;
  return k;
}

void TimerCommandPort(TimerChip& chip, std::uint8_t value)
{
  if ((value & kCounterField) != 0) return;  // counters 1 and 2 drive nothing here
  const std::uint8_t access = value & kAccessField;
  if (access == 0) return;  // a latch command: reads are not needed
  chip.Mode = static_cast<std::uint8_t>((value >> 1) & 0x07);
  chip.ExpectLowByte = access == kAccessLowHigh || access == kAccessLowOnly;
  chip.ExpectHighByte = access == kAccessLowHigh || access == kAccessHighOnly;
  chip.LowByte = 0;
}

void TimerCounter0Port(TimerChip& chip, std::uint8_t value, MachineTime now)
{
  if (chip.ExpectLowByte) {
    chip.LowByte = value;
    chip.ExpectLowByte = false;
    if (chip.ExpectHighByte) return;
    value = 0;
  } else if (!chip.ExpectHighByte) {
    return;  // no command announced a count
  }
  chip.ExpectHighByte = false;
  const std::uint32_t count = chip.LowByte | (static_cast<std::uint32_t>(value) << 8);
  chip.Count = count == 0 ? kStandardTimerCount : count;
  chip.Period = PeriodOf(chip.Count);
  chip.LoadTime = now;
  chip.Raised = 0;
}

}  // namespace tolvar
