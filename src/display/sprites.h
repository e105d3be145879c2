// The snake's sprites, constants of the program: 4 × 4 colour indices row
// by row from the top, 0 where the sprite is not drawn. In each head the two
// clear corners lie on the side of the heading, and the eye's colour 5 lies
// on the heading side of its colour 15.
#pragma once

#include <array>
#include <cstdint>

#include "datafile/board_geometry.h"

namespace tolvar {

// A sprite covers one cell.
inline constexpr int kSpriteBytes = CellSize * CellSize;

// The sprite for Direction d (1 up, 2 right, 3 down, 4 left) at 16 × (d − 1).
extern const std::array<std::uint8_t, 4 * kSpriteBytes> HeadSprites;
extern const std::array<std::uint8_t, kSpriteBytes> BodySprite;

}  // namespace tolvar
