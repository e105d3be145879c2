// The food: its sprite, and choosing and drawing a free cell for it.
#pragma once

#include <array>
#include <cstdint>

#include "display/sprites.h"
#include "game/game_state.h"

namespace tolvar {

// 4 × 4 colour indices row by row; 0 leaves the pixel underneath.
extern const std::array<std::uint8_t, kSpriteBytes> FoodSprite;

// A random cell off the snake, never in the bottom row or the rightmost
// column, stored in food and drawn there.
void PlaceFood(Cell& food);

}  // namespace tolvar
