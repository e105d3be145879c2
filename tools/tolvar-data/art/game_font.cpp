/*
 * Flattens the glyph drawings into one array of 0s and 1s, and draws text from such an array. Both
 * functions rely on the same layout: glyph by code, then row, then column, so code 65 starts at 65
 * × 25 = 1625.
 */
#include "tolvar-data/art/game_font.h"

namespace tolvar::art {

FontData MakeGameFont()
{
  FontData font{};
  for (int code = 0; code < kGlyphCount; ++code) {
    const GlyphRows& rows = kGameFontGlyphs[static_cast<std::size_t>(code)];
    for (int r = 0; r < kGlyphSize; ++r) {
      for (int c = 0; c < kGlyphSize; ++c) {
        font[static_cast<std::size_t>(code * kGlyphBytes + r * kGlyphSize + c)] =
            rows[static_cast<std::size_t>(r)][c] == '#' ? 1 : 0;
      }
    }
  }
  return font;
}

void DrawFontText(Canvas& canvas, int x, int y, std::string_view codes, const FontData& font, std::uint8_t ink,
                  std::uint8_t paper)
{
  for (const char code : codes) {
    // Where char is signed, codes from 128 up would give a negative index without this cast.
    const int base = static_cast<std::uint8_t>(code) * kGlyphBytes;
    for (int r = 0; r < kGlyphSize; ++r) {
      for (int c = 0; c < kGlyphSize; ++c) {
        canvas.Set(x + c, y + r, font[static_cast<std::size_t>(base + r * kGlyphSize + c)] != 0 ? ink : paper);
      }
    }
    x += kGlyphSize + 1;
  }
}

}  // namespace tolvar::art
