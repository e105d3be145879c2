// A contact sheet of a data file: every screen the game shows (see
// ShownScreens), 320 × 200 each at its own size, with its name above it, in
// rows of three on a dark grey ground. Where the file's pictures hold our
// lettering, the screens whose lettering another language changes follow
// in that language, as relabel would letter them.
#pragma once

#include <vector>

#include "imaging/png_file.h"
#include "machine/video.h"
#include "tolvar-data/data_file_image.h"
#include "tolvar-data/shown_screens.h"

namespace tolvar::datatool {

inline constexpr int kContactSheetColumns = 3;
// The screens of the file itself; those of other languages after them.
inline constexpr int kContactSheetOwnScreens = 21;
inline constexpr int kContactSheetGap = 8;       // around and between the tiles
inline constexpr int kContactSheetCaption = 12;  // the name's band above a tile
inline constexpr int kContactSheetTileWidth = kScreenWidth;
inline constexpr int kContactSheetTileHeight = kScreenHeight;
inline constexpr int kContactSheetWidth =
    kContactSheetGap + kContactSheetColumns * (kContactSheetTileWidth + kContactSheetGap);
constexpr int ContactSheetHeight(int tiles)
{
  const int rows = (tiles + kContactSheetColumns - 1) / kContactSheetColumns;
  return kContactSheetGap + rows * (kContactSheetCaption + kContactSheetTileHeight + kContactSheetGap);
}

// The top-left pixel of tile i (0-based, in the order of ShownScreens).
struct TilePlace {
  int X;
  int Y;
};
constexpr TilePlace ContactSheetTile(int i)
{
  return {kContactSheetGap + (i % kContactSheetColumns) * (kContactSheetTileWidth + kContactSheetGap),
          kContactSheetGap +
              (i / kContactSheetColumns) * (kContactSheetCaption + kContactSheetTileHeight + kContactSheetGap) +
              kContactSheetCaption};
}

// The file's own screens, then for each other language in which relabel
// would change the file: the menu, the information and best-score
// screens, the first level and the boxes, each that it changes, captioned
// with the language ("menu (English)").
std::vector<ShownScreen> ContactSheetScreens(const DataFileImage& image);

RgbImage MakeContactSheet(const DataFileImage& image);

}  // namespace tolvar::datatool
