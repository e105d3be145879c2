/*
 * Answers port reads from the current machine's devices and logs port writes.
 */
#include "machine/ports.h"

#include "machine/retrace.h"

namespace tolvar {

namespace {
constexpr std::uint8_t kFloatingBus = 0xFF;
}

void RecordPortWrite(Machine& machine, std::uint16_t port, std::uint8_t value)
{
  // While an interrupt is served, Now gives its due time, which the entry then carries.
  machine.Ports.Writes.push_back({machine.Now(), port, value});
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
