// The I/O ports of the machine: the program's IN and OUT instructions.
// Writes can be recorded (port_log.h).
//
// PortOut is inline: a fade writes the colour registers 769 times a frame
// and every timer interrupt ends with a write, and at the call sites the
// port is a constant, so only its own device's code is left.
#pragma once

#include <cstdint>

#include "machine/dac.h"
#include "machine/interrupts.h"
#include "machine/machine.h"
#include "machine/port_log.h"
#include "machine/timer_chip.h"

namespace tolvar {

// Out of the way of the writes that are not recorded, which are nearly all.
void RecordPortWrite(Machine& machine, std::uint16_t port, std::uint8_t value);

inline void PortOut(std::uint16_t port, std::uint8_t value)
{
  Machine& machine = CurrentMachine();
  if (machine.Ports.Recording) [[unlikely]]
    RecordPortWrite(machine, port, value);
  switch (port) {
    case kDacWriteIndexPort: DacWriteIndexPort(machine.Dac, value); break;
    case kDacDataPort: DacDataPort(machine.Dac, value); break;
    case kTimerCommandPort: TimerCommandPort(machine.Timer, value); break;
    case kTimerCounter0Port: TimerCounter0Port(machine.Timer, value, machine.Now()); break;
    case kInterruptControllerPort: InterruptControllerPort(machine.Interrupts, value); break;
    default: break;  // nothing listens there
  }
}

std::uint8_t PortIn(std::uint16_t port);

}  // namespace tolvar
