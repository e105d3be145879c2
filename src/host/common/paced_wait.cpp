#include "host/common/paced_wait.h"

#include <algorithm>
#include <cstdint>

#include "machine/keyboard.h"

namespace tolvar {

PacedWaitStep NextPacedWaitStep(MachineTime realNow, MachineTime deadline, MachineTime nextInput)
{
  // Input due by the deadline comes first, even when the real clock is past
  // the deadline too: the wait ends at the moment the input was due.
  if (nextInput <= deadline && nextInput <= realNow) return {PacedWaitAction::HandOverInput, nextInput};
  if (realNow >= deadline) return {PacedWaitAction::End, deadline};
  return {PacedWaitAction::Sleep, std::min(deadline, nextInput)};
}

bool HandOverRepeats(TypematicState& typematic, MachineTime now, MachineLink& machine)
{
  const std::int64_t due = TakeTypematicRepeats(typematic, now);
  const std::int64_t delivered = std::min<std::int64_t>(due, kKeyboardBufferSlots);
  for (std::int64_t i = 0; i < delivered; ++i) machine.PressKey(typematic.Stroke);
  return delivered > 0;
}

}  // namespace tolvar
