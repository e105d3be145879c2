// The fifteen levels: each a calm background of 220 × 160 in a palette of
// its own, with the snake's and the food's colours chosen to stand out on
// it. Registers 0..11 are the fixed frame colours, 12..15 the snake and the
// food (the program's sprites draw with them), 16 and up the background.
#pragma once

#include <cstdint>

#include "tolvar-data/art/canvas.h"
#include "tolvar-data/art/colour.h"
#include "tolvar-data/art/snake_art.h"

namespace tolvar::art {

inline constexpr std::uint8_t kSnakeBody = 12;
inline constexpr std::uint8_t kSnakeHead = 13;
inline constexpr std::uint8_t kFood = 14;
inline constexpr std::uint8_t kHighlight = 15;  // the food's shine, the eye's white
inline constexpr int kBackgroundFirstRegister = 16;

struct LevelTheme {
  const char* Name;
  Rgb Body;
  Rgb Head;
  Rgb Food;
  Rgb Highlight;
  // Paints the background and sets the registers from 16 up that it uses.
  void (*Paint)(Canvas& background, PaletteBuilder& palette);
};

// Level n's theme, n = 1..15.
const LevelTheme& ThemeOfLevel(int levelNumber);

// Painters of the themes, in level order.
void PaintMeadow(Canvas& c, PaletteBuilder& p);
void PaintDunes(Canvas& c, PaletteBuilder& p);
void PaintCreek(Canvas& c, PaletteBuilder& p);
void PaintCobbles(Canvas& c, PaletteBuilder& p);
void PaintPlanks(Canvas& c, PaletteBuilder& p);
void PaintBricks(Canvas& c, PaletteBuilder& p);
void PaintSnow(Canvas& c, PaletteBuilder& p);
void PaintAutumn(Canvas& c, PaletteBuilder& p);
void PaintNight(Canvas& c, PaletteBuilder& p);
void PaintLava(Canvas& c, PaletteBuilder& p);
void PaintCircuit(Canvas& c, PaletteBuilder& p);
void PaintMarble(Canvas& c, PaletteBuilder& p);
void PaintHexTiles(Canvas& c, PaletteBuilder& p);
void PaintCrystals(Canvas& c, PaletteBuilder& p);
void PaintCarpet(Canvas& c, PaletteBuilder& p);

// A register of `ramp` for a value of 0..255, dithered between steps.
std::uint8_t RampColour(Ramp ramp, int value, int x, int y);

}  // namespace tolvar::art
