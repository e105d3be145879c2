#include "display/sprites.h"

namespace tolvar {

// The tables as the sprites look: four rows of four pixels each.
// clang-format off
constinit const std::array<std::uint8_t, 4 * kSpriteBytes> HeadSprites = {
    // up
    0, 13, 13, 0,
    13, 13, 5, 13,
    13, 13, 15, 13,
    13, 13, 13, 13,
    // right
    13, 13, 13, 0,
    13, 15, 5, 13,
    13, 13, 13, 13,
    13, 13, 13, 0,
    // down
    13, 13, 13, 13,
    13, 15, 13, 13,
    13, 5, 13, 13,
    0, 13, 13, 0,
    // left
    0, 13, 13, 13,
    13, 5, 15, 13,
    13, 13, 13, 13,
    0, 13, 13, 13,
};

constinit const std::array<std::uint8_t, kSpriteBytes> BodySprite = {
    0, 12, 12, 0,
    12, 12, 12, 12,
    12, 12, 12, 12,
    0, 12, 12, 0,
};

// clang-format on

}  // namespace tolvar
