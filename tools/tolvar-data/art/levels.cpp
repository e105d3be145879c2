/*
 * Holds the look of each level and turns a level number into a finished record of colours and
 * pixels. MakeLevel finds the theme, fills one palette with the fixed colours and those of the
 * snake and food, then hands it with an empty playfield canvas to the theme's painter. RampColour
 * serves painters that want a dithered shade from a ramp.
 */
#include "tolvar-data/art/levels.h"

#include <stdexcept>

#include "tolvar-data/art/artwork.h"
#include "tolvar-data/art/fixed_colours.h"
#include "tolvar-data/art/integer_math.h"

namespace tolvar::art {

namespace {

constexpr Rgb kWhiteShine{63, 63, 58};

// Row 0 is level 1, so moving a row renumbers levels. A row left out would leave a null painter
// for MakeLevel to call.
const LevelTheme kThemes[kLevelCount] = {
    {"Weide", {58, 40, 6}, {63, 52, 16}, {60, 6, 8}, kWhiteShine, PaintMeadow},
    {"Duinen", {6, 28, 10}, {10, 40, 14}, {56, 4, 10}, kWhiteShine, PaintDunes},
    {"Kreek", {60, 52, 8}, {63, 62, 26}, {63, 18, 6}, kWhiteShine, PaintCreek},
    {"Keien", {12, 48, 12}, {28, 62, 24}, {60, 6, 8}, kWhiteShine, PaintCobbles},
    {"Planken", {8, 46, 48}, {22, 62, 60}, {63, 56, 8}, kWhiteShine, PaintPlanks},
    {"Bakstenen", {28, 42, 60}, {42, 54, 63}, {22, 62, 14}, kWhiteShine, PaintBricks},
    {"Sneeuw", {26, 8, 34}, {40, 14, 52}, {54, 0, 6}, {63, 63, 63}, PaintSnow},
    {"Herfst", {14, 54, 22}, {32, 63, 38}, {24, 22, 63}, kWhiteShine, PaintAutumn},
    {"Sterrennacht", {14, 52, 14}, {34, 63, 28}, {63, 10, 10}, kWhiteShine, PaintNight},
    {"Lava", {10, 38, 63}, {30, 54, 63}, {63, 62, 18}, kWhiteShine, PaintLava},
    {"Printplaat", {63, 34, 4}, {63, 50, 18}, {63, 12, 50}, kWhiteShine, PaintCircuit},
    {"Marmer", {4, 10, 30}, {10, 22, 46}, {56, 4, 8}, kWhiteShine, PaintMarble},
    {"Tegels", {54, 12, 38}, {63, 30, 54}, {63, 60, 12}, kWhiteShine, PaintHexTiles},
    {"Kristalgrot", {30, 62, 10}, {46, 63, 30}, {63, 30, 4}, kWhiteShine, PaintCrystals},
    {"Koningszaal", {44, 48, 54}, {20, 34, 63}, {14, 60, 16}, kWhiteShine, PaintCarpet},
};

}  // namespace

const LevelTheme& ThemeOfLevel(int levelNumber)
{
  // Checked before the table is indexed; MakeLevel relies on this for its own argument.
  if (levelNumber < 1 || levelNumber > kLevelCount) throw std::out_of_range("ThemeOfLevel: no such level");
  return kThemes[levelNumber - 1];
}

std::uint8_t RampColour(Ramp ramp, int value, int x, int y)
{
  // Position along the ramp in sixteenths of a step. With 12 colours, value 128 gives 88: step 5
  // with 8 left over, so pixels whose threshold is below 8 take step 6 and the others step 5.
  const int fine = Clamp(value, 0, 255) * (ramp.Count - 1) * 16 / 255;
  int step = fine / 16;
  if (fine % 16 > BayerThreshold(x, y)) ++step;
  return static_cast<std::uint8_t>(ramp.First + Clamp(step, 0, ramp.Count - 1));
}

LevelRecord MakeLevel(int levelNumber)
{
  const LevelTheme& theme = ThemeOfLevel(levelNumber);
  PaletteBuilder palette;
  SetFixedColours(palette);
  palette.Set(kSnakeBody, theme.Body);
  palette.Set(kSnakeHead, theme.Head);
  palette.Set(kFood, theme.Food);
  palette.Set(kHighlight, theme.Highlight);
  Canvas background(kPlayfieldWidth, kPlayfieldHeight, kBackgroundFirstRegister);
  theme.Paint(background, palette);

  LevelRecord record;
  // Read only after painting, because the painter adds the background's registers to this same
  // palette.
  record.Colours = palette.Result();
  // Copies without a bounds check, so the record needs room for all the canvas's pixels.
  std::copy(background.Pixels().begin(), background.Pixels().end(), record.Pixels.begin());
  return record;
}

}  // namespace tolvar::art
