// The digit images of the Sheet: three strips of the digits 0 to 9, each
// 6 × 9 pixels, colour 0 where the panel's colour 6 is to show; and the
// three numbers of the game screen that are drawn with them.
#pragma once

#include <cstdint>

#include "display/sheet_regions.h"
#include "game/game_rules.h"
#include "game/game_screen.h"
#include "tolvar-data/art/canvas.h"

namespace tolvar::art {

// A number of the game screen: where the program draws it, the strip of
// its digit images, and what the picture shows there until the program
// first draws it (a new game's value).
struct NumberField {
  ScreenPoint At;
  std::uint16_t StripTop;
  int StartValue;
};
inline constexpr NumberField kNumberFields[] = {
    {kScoreFieldAt, ScoreDigits, 0},
    {kLengthFieldAt, LengthDigits, kStartLength},
    {kLevelFieldAt, LevelDigits, kFirstLevel},
};

// The ink of each number's digits.
std::uint8_t DigitInk(const NumberField& field);

// Draws digit d's image for `field` with its top-left at (x, y), colour 0
// included.
void DrawDigitImage(Canvas& canvas, int x, int y, int digit, const NumberField& field);

// Draws `value` the way the program does: right-aligned in five positions
// 7 pixels apart, nothing for the leading spaces, colour 0 shown as `paper`.
void DrawNumberAsProgram(Canvas& canvas, const NumberField& field, int value, std::uint8_t paper);

}  // namespace tolvar::art
