// Tolvar's desktop icon, in the menu's style and colours: the snake's head
// going for the apple on the menu's dark backdrop.
#pragma once

#include <string>

#include "imaging/png_file.h"

namespace tolvar::art {

// The sizes a desktop asks for.
inline constexpr int kDesktopIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The icon at one of kDesktopIconSizes, `size` × `size` pixels.
RgbImage DesktopIcon(int size);

// The icon as an SVG document: the 32-pixel drawing as squares of colour,
// sharp at any size.
std::string DesktopIconSvg();

}  // namespace tolvar::art
