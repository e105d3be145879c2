/*
 * Sorts a key press during a replay into a window command, else a watcher's command, else nothing.
 */
#include "host/window/replay_input.h"

#include "host/window/sdl_keys.h"

namespace tolvar {

ReplayInput::Pressed ReplayInput::KeyDown(const SDL_KeyboardEvent& event) const
{
  // A held key's repeats are no new command.
  if (event.repeat != 0) return {};
  if (const std::optional<WindowCommand> command = WindowCommandOf(event.keysym)) return {command, std::nullopt};
  const std::optional<PhysicalKey> key = PhysicalKeyOfScancode(event.keysym.scancode);
  // A modifier pressed alone ends here: it has no PhysicalKey.
  if (!key) return {};
  return {std::nullopt, ViewerCommandOfKey(*key, KeyModifiersOf(event.keysym.mod))};
}

}  // namespace tolvar
