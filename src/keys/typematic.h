// The keyboard's typematic repeat: a key held down repeats its keystroke,
// first after a delay and then at a steady rate, until it is released or
// another key is pressed. These are the AT keyboard's defaults: 500 ms,
// then 10.9 keystrokes a second.
//
// Repeat n (from 0) of a key pressed at time p falls due at
// p + delay + n × period, computed from the press, so nothing drifts.
#pragma once

#include <cstdint>

#include "machine/keystroke.h"
#include "machine/machine_time.h"

namespace tolvar {

inline constexpr MachineTime kTypematicDelayNs = MsToNs(500);
// 10.9 repeats a second: a period of 10 s / 109.
inline constexpr std::int64_t kTypematicRepeatsPer10Seconds = 109;

struct TypematicState {
  bool Held = false;
  int Key = 0;  // the host's name for the held key, to match its release
  Keystroke Stroke;
  MachineTime PressedAt = 0;
  std::int64_t RepeatsTaken = 0;
};

// Time at which repeat `n` of a key pressed at `pressedAt` falls due.
constexpr MachineTime TypematicRepeatTime(MachineTime pressedAt, std::int64_t n)
{
  return pressedAt + kTypematicDelayNs + n * 10 * kNsPerSecond / kTypematicRepeatsPer10Seconds;
}

// A key went down and delivered `stroke`: it repeats from now on.
void StartTypematic(TypematicState& state, int key, Keystroke stroke, MachineTime now);
// Any other key went down, or the window lost the keyboard: no repeat.
void StopTypematic(TypematicState& state);
// A key came up: the repeat ends if it was the held key.
void ReleaseTypematic(TypematicState& state, int key);

// When the next repeat falls due; kForever when no key is held.
MachineTime NextTypematicRepeat(const TypematicState& state);
// The number of repeats due by `now` and not yet taken; takes them.
std::int64_t TakeTypematicRepeats(TypematicState& state, MachineTime now);

}  // namespace tolvar
