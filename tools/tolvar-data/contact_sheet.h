// A contact sheet of a data file: every screen the game shows (see
// ShownScreens), 320 × 200 each at its own size, with its name above it, in
// rows of three on a dark grey ground.
#pragma once

#include "imaging/png_file.h"
#include "machine/video.h"
#include "tolvar-data/data_file_image.h"

namespace tolvar::datatool {

inline constexpr int kContactSheetColumns = 3;
inline constexpr int kContactSheetTiles = 21;
inline constexpr int kContactSheetGap = 8;       // around and between the tiles
inline constexpr int kContactSheetCaption = 12;  // the name's band above a tile
inline constexpr int kContactSheetTileWidth = kScreenWidth;
inline constexpr int kContactSheetTileHeight = kScreenHeight;
inline constexpr int kContactSheetRows = (kContactSheetTiles + kContactSheetColumns - 1) / kContactSheetColumns;
inline constexpr int kContactSheetWidth =
    kContactSheetGap + kContactSheetColumns * (kContactSheetTileWidth + kContactSheetGap);
inline constexpr int kContactSheetHeight =
    kContactSheetGap + kContactSheetRows * (kContactSheetCaption + kContactSheetTileHeight + kContactSheetGap);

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

RgbImage MakeContactSheet(const DataFileImage& image);

}  // namespace tolvar::datatool
