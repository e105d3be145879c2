// The arrow keys a player presses to steer the snake.
#pragma once

#include <cstdint>

#include "keys/key_names.h"

namespace tolvar {

// The arrow that turns the snake to `heading` (kDirectionUp .. kDirectionLeft).
NamedKey ArrowFor(std::uint8_t heading);

}  // namespace tolvar
