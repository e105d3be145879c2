#include "machine/interrupts.h"

#include "machine/machine.h"

namespace tolvar {

InterruptRoutine GetInterruptVector(std::uint8_t number) { return CurrentMachine().Interrupts.Vectors[number]; }

void SetInterruptVector(std::uint8_t number, InterruptRoutine routine)
{
  CurrentMachine().Interrupts.Vectors[number] = routine;
}

}  // namespace tolvar
