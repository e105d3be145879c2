// What a wait on the paced clock (paced_clock.h) does next, decided once
// for every host whose machine time follows the real clock (the window,
// the page): from where the real clock stands, the wait's deadline and the
// moment the host's own next input falls due (a held key's repeat, the end
// of a replayed wait). Only the way each host sleeps is its own.
//
//   HandOverInput  the next input is due by the deadline and the real
//                  clock has come to it: machine time moves there and the
//                  input is handed over, which ends the wait
//   End            the real clock has come to the deadline: the wait ends
//                  there
//   Sleep          until the deadline or the next input, whichever comes
//                  first (kForever: neither), a time the real clock has
//                  not reached, or until other input comes
#pragma once

#include "keys/typematic.h"
#include "machine/host.h"
#include "machine/machine_time.h"

namespace tolvar {

enum class PacedWaitAction { HandOverInput, End, Sleep };

struct PacedWaitStep {
  PacedWaitAction Action = PacedWaitAction::Sleep;
  // The input's due time, the deadline, or the time to wake at.
  MachineTime At = kForever;
  bool operator==(const PacedWaitStep&) const = default;
};

PacedWaitStep NextPacedWaitStep(MachineTime realNow, MachineTime deadline, MachineTime nextInput);

// Hands the held key's repeats due by `now` to the machine, no more than
// its buffer holds (the rest would only be dropped); true when there were
// any.
bool HandOverRepeats(TypematicState& typematic, MachineTime now, MachineLink& machine);

}  // namespace tolvar
