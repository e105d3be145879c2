/*
 * Measures and draws text one glyph at a time from a table of character rows. Measuring and
 * drawing step by the same glyph width plus spacing, so a text centred by its measured width also
 * lands centred when drawn at the same scale.
 */
#include "tolvar-data/art/lettering.h"

#include <cstring>

namespace tolvar::art {

const LetteringGlyph& FindLetteringGlyph(char c)
{
  for (std::size_t i = 0; i < kLetteringGlyphCount; ++i) {
    if (kLetteringGlyphs[i].Character == c) return kLetteringGlyphs[i];
  }
  // Relies on the table holding '?', since the fallback is looked up in the same way.
  return FindLetteringGlyph('?');
}

int LetteringGlyphWidth(const LetteringGlyph& glyph) { return static_cast<int>(std::strlen(glyph.Rows[0])); }

int LetteringWidth(std::string_view text)
{
  int width = 0;
  for (const char c : text) width += LetteringGlyphWidth(FindLetteringGlyph(c)) + kLetteringSpacing;
  // The loop counts a gap after the last glyph too: two glyphs 5 wide add up to 12, and the text
  // is 11.
  return text.empty() ? 0 : width - kLetteringSpacing;
}

void DrawLettering(Canvas& canvas, int x, int y, std::string_view text, std::uint8_t colour, int scale)
{
  for (const char c : text) {
    const LetteringGlyph& glyph = FindLetteringGlyph(c);
    const int width = LetteringGlyphWidth(glyph);
    // A glyph with fewer than 9 rows ends at its first null row.
    for (int row = 0; row < kLetteringHeight && glyph.Rows[row] != nullptr; ++row) {
      for (int col = 0; col < width; ++col) {
        if (glyph.Rows[row][col] != '#') continue;
        canvas.FillRect(x + col * scale, y + row * scale, x + (col + 1) * scale - 1, y + (row + 1) * scale - 1, colour);
      }
    }
    x += (width + kLetteringSpacing) * scale;
  }
}

void DrawShadowedLettering(Canvas& canvas, int x, int y, std::string_view text, std::uint8_t colour,
                           std::uint8_t shadow, int scale)
{
  // The shadow goes first, so that the letters cover it where the two overlap.
  DrawLettering(canvas, x + scale, y + scale, text, shadow, scale);
  DrawLettering(canvas, x, y, text, colour, scale);
}

int CentredX(std::string_view text, int centreX, int scale) { return centreX - LetteringWidth(text) * scale / 2; }

}  // namespace tolvar::art
