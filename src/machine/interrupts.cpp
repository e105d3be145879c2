/*
 * Looks up and sets interrupt vectors and pairs routines with their batch forms. The overloads
 * without a state argument need a current machine.
 */
#include "machine/interrupts.h"

#include <stdexcept>

#include "machine/machine.h"

namespace tolvar {

InterruptRoutine GetInterruptVector(std::uint8_t number) { return CurrentMachine().Interrupts.Vectors[number]; }

void SetInterruptVector(std::uint8_t number, InterruptRoutine routine)
{
  CurrentMachine().Interrupts.Vectors[number] = routine;
}

void DeclareBatchForm(InterruptState& state, InterruptRoutine routine, InterruptBatch batch)
{
  for (BatchForm& form : state.BatchForms) {
    // Slots fill from the front, so an empty one means the routine has no later entry; a fifth
    // distinct routine throws.
    if (form.Routine == routine || form.Routine == nullptr) {
      form = {routine, batch};
      return;
    }
  }
  throw std::logic_error("more batch forms than the machine keeps");
}

void DeclareBatchForm(InterruptRoutine routine, InterruptBatch batch)
{
  DeclareBatchForm(CurrentMachine().Interrupts, routine, batch);
}

InterruptBatch BatchFormOf(InterruptRoutine routine) { return BatchFormOf(CurrentMachine().Interrupts, routine); }

}  // namespace tolvar
