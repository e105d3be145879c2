// Windows icon files (.ico): each picture kept as a 32-bit bitmap, the
// form every Windows version and resource compiler reads, for the
// programs' and the installer's icon.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "imaging/images.h"

namespace tolvar {

// The largest picture an icon file can hold (its directory stores 256 as 0).
inline constexpr int kLargestIconSide = 256;

// The bytes of an icon file holding `pictures` in their order, each fully
// opaque. Every picture is square or not, 1 to 256 pixels a side.
std::vector<std::uint8_t> IcoFileBytes(std::span<const RgbImage> pictures);

}  // namespace tolvar
