// Tolvar's desktop icon, in the menu's style and colours: the snake's head
// going for the apple on the menu's dark backdrop.
#pragma once

#include <string>

#include "imaging/png_file.h"

namespace tolvar::art {

// The sizes a desktop asks for.
inline constexpr int kDesktopIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

// The sizes a web app's manifest names, besides the page's favicons (16
// and 32 of kDesktopIconSizes).
inline constexpr int kWebAppIconSizes[] = {192, 512};

// The icon at one of kDesktopIconSizes or kWebAppIconSizes, `size` × `size`
// pixels.
RgbImage DesktopIcon(int size);

// The icon for a home screen that cuts it to a shape of its own (a
// "maskable" icon, at one of kWebAppIconSizes): the drawing, whole pixels
// of it, inside the circle of four fifths of the side that every shape
// keeps, on the backdrop out to the edges.
RgbImage MaskableIcon(int size);

// The icon as an SVG document: the 32-pixel drawing as squares of colour,
// sharp at any size.
std::string DesktopIconSvg();

}  // namespace tolvar::art
