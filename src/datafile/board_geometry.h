// The board's geometry: 40 rows by 55 columns of square cells, 4 pixels a
// side, addressed as (Row, Col) from 1. The playfield they make lies at
// (10, 10) on the screen and at the top-left corner of the Sheet; each
// level's record holds its background, row by row.
#pragma once

#include <cstdint>

#include "machine/video.h"

namespace tolvar {

inline constexpr int BoardRows = 40;
inline constexpr int BoardColumns = 55;
inline constexpr int CellSize = 4;

inline constexpr int kPlayfieldWidth = BoardColumns * CellSize;
inline constexpr int kPlayfieldHeight = BoardRows * CellSize;
// On the screen; on the Sheet the playfield starts at (0, 0).
inline constexpr int kPlayfieldLeft = 10;
inline constexpr int kPlayfieldTop = 10;
inline constexpr int kPlayfieldRight = kPlayfieldLeft + kPlayfieldWidth - 1;
inline constexpr int kPlayfieldBottom = kPlayfieldTop + kPlayfieldHeight - 1;

// A cell's top-left pixel on the screen.
constexpr std::uint16_t CellScreenX(std::uint8_t col)
{
  return static_cast<std::uint16_t>(kPlayfieldLeft + CellSize * (col - 1));
}
constexpr std::uint16_t CellScreenY(std::uint8_t row)
{
  return static_cast<std::uint16_t>(kPlayfieldTop + CellSize * (row - 1));
}
// A cell's top-left pixel on the Sheet.
constexpr std::uint16_t CellSheetX(std::uint8_t col) { return static_cast<std::uint16_t>(CellSize * (col - 1)); }
constexpr std::uint16_t CellSheetY(std::uint8_t row) { return static_cast<std::uint16_t>(CellSize * (row - 1)); }

static_assert(BoardRows == 40 && BoardColumns == 55 && CellSize == 4);
static_assert(kPlayfieldWidth == 220 && kPlayfieldHeight == 160);
static_assert(kPlayfieldLeft == 10 && kPlayfieldTop == 10 && kPlayfieldRight == 229 && kPlayfieldBottom == 169);
// Cell (r, c) at screen (4c + 6, 4r + 6), its top-left pixel at screen
// offset 1280r + 4c + 1926; at Sheet (4(c − 1), 4(r − 1)).
static_assert(CellScreenX(1) == 10 && CellScreenY(1) == 10);
static_assert(CellScreenX(BoardColumns) == 226 && CellScreenY(BoardRows) == 166);
static_assert(CellScreenX(27) == 4 * 27 + 6 && CellScreenY(20) == 4 * 20 + 6);
static_assert(CellScreenY(20) * kScreenWidth + CellScreenX(27) == 1280 * 20 + 4 * 27 + 1926);
static_assert(CellSheetX(1) == 0 && CellSheetY(1) == 0);
static_assert(CellSheetX(BoardColumns) == 216 && CellSheetY(BoardRows) == 156);
static_assert(kPlayfieldRight < kScreenWidth && kPlayfieldBottom < kScreenHeight);

}  // namespace tolvar
