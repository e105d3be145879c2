#include "host/window/replay_input.h"

namespace tolvar {

bool ReplayInput::Deliver(MachineLink& machine)
{
  playback_.HandOver(machine);
  due_ = kForever;
  return true;
}

std::optional<WindowCommand> ReplayInput::KeyDown(const SDL_KeyboardEvent& event) const
{
  // A held key's repeats are no new command.
  if (event.repeat != 0) return std::nullopt;
  return WindowCommandOf(event.keysym);
}

}  // namespace tolvar
