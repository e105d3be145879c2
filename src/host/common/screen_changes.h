// What changed on the screen from one frame to the next, so that a host
// converts, scales and uploads only that: a step of the game changes a few
// cells, a fade every pixel.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/common/crisp_scaling.h"

namespace tolvar {

// More bands than this are shown as the one rectangle around them all.
inline constexpr int kMostChangedBands = 8;

// The screen pixels (320 × 200, one byte each) that differ between
// `before` and `after`: one rectangle for each band of neighbouring changed
// rows, as wide as the changes in it. None when the screens are the same.
std::vector<PixelRect> ChangedRects(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after);
// The same for pictures of 32-bit colours.
std::vector<PixelRect> ChangedRects(std::span<const std::uint32_t> before, std::span<const std::uint32_t> after);

}  // namespace tolvar
