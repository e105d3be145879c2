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

}  // namespace tolvar
