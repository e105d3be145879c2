/*
 * Ties the playback to the viewer's state: BeginWait takes the end of a wait from the playback and
 * keeps it in due_, which NextDue and Place use until Deliver hands the input over and clears it.
 */
#include "host/common/replay_watch.h"

#include <algorithm>

namespace tolvar {

void ReplayWatch::BeginWait(const MachineLink& machine, MachineTime now, MachineTime deadline, WaitReason reason)
{
  due_ = playback_.WaitEnd(machine.Polls(), now, deadline);
  viewer_.BeginWait(reason, now, due_);
}

bool ReplayWatch::Deliver(MachineLink& machine)
{
  playback_.HandOver(machine);
  due_ = kForever;
  return true;
}

MachineTime ReplayWatch::Place(MachineTime now, MachineTime realNow) const
{
  const ReplayPhase phase = viewer_.State().Phase;
  if (phase == ReplayPhase::Ended || phase == ReplayPhase::OutOfStep) return now;
  // Between Deliver and the next BeginWait due_ is kForever, so then just the real clock and the
  // replay's length count.
  return std::min({realNow, due_, viewer_.Length()});
}

void ReplayWatch::PaceClock(PacedClock& clock) const
{
  const ReplayViewState& state = viewer_.State();
  clock.SetRate(state.Speed);
  clock.Hold(state.Phase == ReplayPhase::Paused || state.Phase == ReplayPhase::Stepping);
}

void ReplayWatch::Stop()
{
  playback_.Stop();
  stopped_ = true;
}

}  // namespace tolvar
