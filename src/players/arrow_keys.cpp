/*
 * Turns a heading code into its arrow key; anything but up, right or down gives Left.
 */
#include "players/arrow_keys.h"

#include "game/game_state.h"

namespace tolvar {

NamedKey ArrowFor(std::uint8_t heading)
{
  switch (heading) {
    case kDirectionUp: return NamedKey::Up;
    case kDirectionRight: return NamedKey::Right;
    case kDirectionDown: return NamedKey::Down;
    default: return NamedKey::Left;
  }
}

}  // namespace tolvar
