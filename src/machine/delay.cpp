/*
 * Waits by idling the current machine in a loop until a deadline or an interrupt count is reached.
 */
#include "machine/delay.h"

#include "machine/machine.h"
#include "machine/timer_chip.h"

namespace tolvar {

void DelayMs(std::uint16_t ms)
{
  Machine& machine = CurrentMachine();
  const MachineTime deadline = machine.Now() + MsToNs(ms);
  while (machine.Now() < deadline) machine.Idle(deadline, WaitReason::Time);
}

void WaitForInterrupt()
{
  Machine& machine = CurrentMachine();
  const std::uint64_t served = machine.InterruptsServed();
  // An Idle that returns with no interrupt served just leads to another wait.
  while (machine.InterruptsServed() == served) {
    machine.Idle(NextTimerInterrupt(machine.Timer), WaitReason::Time);
  }
}

}  // namespace tolvar
