// The 5 × 5 font of the data file, in which the program draws the names and
// scores of the best-score table and in which the player types a name: one
// glyph for every code of code page 437, no two alike but the space and the
// no-break space (255). Capitals fill the cell. Small letters stand on the
// bottom four rows with ascenders in the top row; g, j, p, q and y, for
// which the cell has no row below the others, keep their bowl in the upper
// three of those rows and hang their tail into the bottom one. Marks sit
// above the letter, which is shortened where the mark needs two rows or a
// clear row beneath it (the dots, the ring of å and Å, the tilde); the
// cedilla hangs below a shortened c.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "datafile/records.h"
#include "tolvar-data/art/canvas.h"

namespace tolvar::art {

// Rows of '#' (set) and '.' (clear), top row first.
using GlyphRows = std::array<const char*, kGlyphSize>;
extern const std::array<GlyphRows, kGlyphCount> kGameFontGlyphs;

// The font as the data file holds it: 1 for a set pixel, 0 for a clear one.
FontData MakeGameFont();

// Draws character codes the way the program draws text: each glyph's 25
// pixels in ink or paper, glyphs 6 pixels apart, the column between them
// left alone.
void DrawFontText(Canvas& canvas, int x, int y, std::string_view codes, const FontData& font, std::uint8_t ink,
                  std::uint8_t paper);

}  // namespace tolvar::art
