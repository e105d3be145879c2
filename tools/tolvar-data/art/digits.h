// The digit images of the Sheet: three strips of the digits 0 to 9, each
// 6 × 9 pixels, colour 0 where the panel's colour 6 is to show.
#pragma once

#include <cstdint>

#include "tolvar-data/art/canvas.h"
#include "tolvar-data/art/screen_places.h"

namespace tolvar::art {

// The ink of each number's digits.
std::uint8_t DigitInk(const NumberField& field);

// Draws digit d's image for `field` with its top-left at (x, y), colour 0
// included.
void DrawDigitImage(Canvas& canvas, int x, int y, int digit, const NumberField& field);

// Draws `value` the way the program does: right-aligned in five positions
// 7 pixels apart, nothing for the leading spaces, colour 0 shown as `paper`.
void DrawNumberAsProgram(Canvas& canvas, const NumberField& field, int value, std::uint8_t paper);

}  // namespace tolvar::art
