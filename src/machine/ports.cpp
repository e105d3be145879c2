#include "machine/ports.h"

#include "machine/dac.h"
#include "machine/interrupts.h"
#include "machine/machine.h"
#include "machine/retrace.h"
#include "machine/timer_chip.h"

namespace tolvar {

namespace {
constexpr std::uint8_t kFloatingBus = 0xFF;
}

void PortOut(std::uint16_t port, std::uint8_t value)
{
  Machine& machine = CurrentMachine();
  if (machine.Ports.Recording) machine.Ports.Writes.push_back({machine.Now(), port, value});
  switch (port) {
    case kDacWriteIndexPort: DacWriteIndexPort(machine.Dac, value); break;
    case kDacDataPort: DacDataPort(machine.Dac, value); break;
    case kTimerCommandPort: TimerCommandPort(machine.Timer, value); break;
    case kTimerCounter0Port: TimerCounter0Port(machine.Timer, value, machine.Now()); break;
    case kInterruptControllerPort: InterruptControllerPort(machine.Interrupts, value); break;
    default: break;  // nothing listens there
  }
}

std::uint8_t PortIn(std::uint16_t port)
{
  Machine& machine = CurrentMachine();
  switch (port) {
    case kInputStatusPort: return InputStatusPort(machine.Retrace);
    default: return kFloatingBus;
  }
}

}  // namespace tolvar
