/*
 * Tracks the repeat of one held key by its press time and a count of repeats taken, so a late
 * caller gets the missed repeats together.
 */
#include "keys/typematic.h"

namespace tolvar {

void StartTypematic(TypematicState& state, int key, Keystroke stroke, MachineTime now)
{
  state = {.Held = true, .Key = key, .Stroke = stroke, .PressedAt = now, .RepeatsTaken = 0};
}

void StopTypematic(TypematicState& state) { state.Held = false; }

void ReleaseTypematic(TypematicState& state, int key)
{
  if (state.Held && state.Key == key) state.Held = false;
}

MachineTime NextTypematicRepeat(const TypematicState& state)
{
  if (!state.Held) return kForever;
  return TypematicRepeatTime(state.PressedAt, state.RepeatsTaken);
}

std::int64_t TakeTypematicRepeats(TypematicState& state, MachineTime now)
{
  std::int64_t due = 0;
  // Polled 600 ms after the press, this takes two repeats, due at 500 and about 591.7 ms.
  while (state.Held && TypematicRepeatTime(state.PressedAt, state.RepeatsTaken) <= now) {
    ++state.RepeatsTaken;
    ++due;
  }
  return due;
}

}  // namespace tolvar
