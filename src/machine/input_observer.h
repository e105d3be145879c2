// What a recorder learns from the machine: the input of every wait that
// ended with input or before its deadline, in the order the host handed it
// over, with the wait's number and the moment it ended.
//
// The machine looks at nothing while its host waits, so that moment, not
// the one at which the host happened to call PressKey, is when the program
// got the input: a replay that hands the same input over at the end of the
// same wait, at the same time, puts the machine into the same state. A
// wait that ends at its deadline with nothing handed over is not reported.
#pragma once

#include <cstdint>
#include <span>

#include "machine/keystroke.h"
#include "machine/machine_time.h"

namespace tolvar {

struct HandedInput {
  enum class Kind : std::uint8_t { Key, Quit };
  Kind What = Kind::Key;
  Keystroke Key;  // for a key
};

class InputObserver {
 public:
  // Wait number `poll` (counted from 1) ended at `end`; `inputs` may be
  // empty when it ended before its deadline with nothing.
  virtual void WaitEnded(std::uint64_t poll, MachineTime end, std::span<const HandedInput> inputs) = 0;

 protected:
  ~InputObserver() = default;
};

}  // namespace tolvar
