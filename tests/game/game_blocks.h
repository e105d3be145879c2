// The heap blocks of a game, by their sizes: one a node of the snake, and
// the pause box's saved rectangle while a pause lasts.
#pragma once

#include <cstdint>

#include "display/sheet_regions.h"
#include "game/game_state.h"

namespace tolvar::testing {

inline constexpr std::uint32_t kNodeBytes = sizeof(SnakeNode);
inline constexpr std::uint32_t kPauseBlockBytes = std::uint32_t{RectWidth(PauseBox)} * RectHeight(PauseBox);
static_assert(kPauseBlockBytes == 42 * 15);

}  // namespace tolvar::testing
