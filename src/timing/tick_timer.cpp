#include "timing/tick_timer.h"

#include "machine/interrupts.h"
#include "machine/ports.h"
#include "machine/timer_chip.h"

namespace tolvar {

constinit std::uint16_t TickCount = 0;
constinit std::int32_t TickAccumulator = 0;
constinit std::int32_t TickDivisor = 0;
constinit InterruptRoutine SavedTimerVector = nullptr;

void ClearTickTimer()
{
  TickCount = 0;
  TickAccumulator = 0;
  TickDivisor = 0;
  SavedTimerVector = nullptr;
}

void InstallTimer(InterruptRoutine handler, std::uint16_t rate)
{
  // Everything the handler uses is set before its vector is.
  DeclareBatchForm(TimerTick, TimerTicks);
  TickAccumulator = 0;
  TickDivisor = static_cast<std::int32_t>(kTimerInputHz / rate);
  SavedTimerVector = GetInterruptVector(kTimerInterrupt);
  SetInterruptVector(kTimerInterrupt, handler);
  PortOut(kTimerCommandPort, kTimerCommandRateGenerator);
  PortOut(kTimerCounter0Port, static_cast<std::uint8_t>(TickDivisor % 256));
  PortOut(kTimerCounter0Port, static_cast<std::uint8_t>((TickDivisor / 256) % 256));
}

void RemoveTimer()
{
  // A count of 0 stands for 65,536: the standard 18.2 interrupts a second.
  PortOut(kTimerCommandPort, kTimerCommandRateGenerator);
  PortOut(kTimerCounter0Port, 0);
  PortOut(kTimerCounter0Port, 0);
  SetInterruptVector(kTimerInterrupt, SavedTimerVector);
  SavedTimerVector = nullptr;
}

bool TimerInstalled() { return SavedTimerVector != nullptr; }

void TimerTick()
{
  ++TickCount;
  TickAccumulator += TickDivisor;
  if (TickAccumulator >= static_cast<std::int32_t>(kStandardTimerCount)) {
    TickAccumulator -= static_cast<std::int32_t>(kStandardTimerCount);
    // The saved routine acknowledges the interrupt controller itself.
    SavedTimerVector();
  } else {
    PortOut(kInterruptControllerPort, kEndOfInterrupt);
  }
}

bool TimerTicks(std::uint64_t count)
{
  // While the accumulator stays below 65,536 between interrupts, each one
  // passes at most one on, so the passes are the whole 65,536s of the sum;
  // the saved routine must have a batch form too.
  constexpr std::int64_t kStandard = kStandardTimerCount;
  if (TickAccumulator < 0 || TickAccumulator >= kStandard || TickDivisor < 0 || TickDivisor > kStandard) return false;
  const InterruptBatch passOn = BatchFormOf(SavedTimerVector);
  if (passOn == nullptr) return false;
  const std::uint64_t cycles =
      static_cast<std::uint64_t>(TickAccumulator) + count * static_cast<std::uint64_t>(TickDivisor);
  const std::uint64_t passes = cycles / kStandardTimerCount;
  if (passes > 0 && !passOn(passes)) return false;
  TickCount = static_cast<std::uint16_t>(TickCount + count);
  TickAccumulator = static_cast<std::int32_t>(cycles % kStandardTimerCount);
  if (passes < count) PortOut(kInterruptControllerPort, kEndOfInterrupt);
  return true;
}

}  // namespace tolvar
