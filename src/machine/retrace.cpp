#include "machine/retrace.h"

#include "machine/machine.h"

namespace tolvar {

std::int64_t FrameAt(MachineTime t)
{
  // Estimate, then correct for the rounding of FrameStart.
  std::int64_t frame = t / FrameStart(1);
  while (frame > 0 && FrameStart(frame) > t) --frame;
  while (FrameStart(frame + 1) <= t) ++frame;
  return frame;
}

bool InVerticalRetrace(MachineTime t) { return t - FrameStart(FrameAt(t)) < kRetraceNs; }

MachineTime NextRetraceEdge(MachineTime t)
{
  const std::int64_t frame = FrameAt(t);
  const MachineTime retraceEnd = FrameStart(frame) + kRetraceNs;
  return t < retraceEnd ? retraceEnd : FrameStart(frame + 1);
}

std::uint8_t InputStatusPort(RetraceState& state)
{
  Machine& machine = CurrentMachine();
  MachineTime now = machine.Now();
  bool bit = InVerticalRetrace(now);
  if (state.HavePreviousRead && bit == state.PreviousBit) {
    // Nothing has changed since the last poll: sleep until it does. The
    // value returned is the one at the edge, even if the real clock woke
    // us a little later, so a short retrace is never missed.
    const MachineTime edge = NextRetraceEdge(now);
    while (machine.Now() < edge) machine.Idle(edge, WaitReason::Time);
    bit = InVerticalRetrace(edge);
  }
  state.HavePreviousRead = true;
  state.PreviousBit = bit;
  return bit ? (kVerticalRetraceBit | kDisplayDisabledBit) : 0;
}

}  // namespace tolvar
