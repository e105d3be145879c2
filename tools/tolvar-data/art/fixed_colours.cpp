/*
 * Writes the shared colours into registers 0 to 11 and leaves the others alone. Run it after
 * copying a level's colours, as MakeGameScreen does, or the copy overwrites these.
 */
#include "tolvar-data/art/fixed_colours.h"

namespace tolvar::art {

void SetFixedColours(PaletteBuilder& palette)
{
  palette.Set(kBlack, {0, 0, 0});
  palette.Set(kFrameDarkest, {5, 6, 11});
  palette.Set(kFrameDark, {10, 12, 20});
  palette.Set(kFrameMid, {17, 20, 30});
  palette.Set(kFrameLight, {27, 31, 42});
  palette.Set(kEye, {3, 3, 8});
  palette.Set(kDisplayWell, {2, 4, 7});
  palette.Set(kRed, {56, 14, 10});
  palette.Set(kGreen, {20, 52, 24});
  palette.Set(kPaleText, {40, 44, 52});
  palette.Set(kWhite, {62, 62, 60});
  palette.Set(kGold, {63, 47, 10});
}

}  // namespace tolvar::art
