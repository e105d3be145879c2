// The lettering of the pictures (menu, information, panels, boxes): a
// proportional font with capitals 7 pixels high and descenders of 2, drawn
// by the tool only. The 5 × 5 font in the data file is another one: the one
// the program types names in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tolvar-data/art/canvas.h"

namespace tolvar::art {

inline constexpr int kLetteringCapHeight = 7;
inline constexpr int kLetteringHeight = 9;  // with descenders
inline constexpr int kLetteringSpacing = 1;

// One glyph: up to 9 rows of '#' (set) and '.' (clear), all of one width.
struct LetteringGlyph {
  char Character;
  const char* Rows[kLetteringHeight];
};

// The glyphs of the characters the lettering has.
extern const LetteringGlyph kLetteringGlyphs[];
extern const std::size_t kLetteringGlyphCount;

// The glyph of `c`; a '?' box for characters the lettering lacks.
const LetteringGlyph& FindLetteringGlyph(char c);
int LetteringGlyphWidth(const LetteringGlyph& glyph);

// Width in pixels at scale 1, without the spacing after the last glyph.
int LetteringWidth(std::string_view text);

// Sets `colour` where the text's pixels are, the top of the capitals at y,
// every font pixel a `scale` × `scale` block.
void DrawLettering(Canvas& canvas, int x, int y, std::string_view text, std::uint8_t colour, int scale = 1);

// The same with a shadow one pixel (times scale) below and to the right.
void DrawShadowedLettering(Canvas& canvas, int x, int y, std::string_view text, std::uint8_t colour,
                           std::uint8_t shadow, int scale = 1);

// Centred on `centreX`.
int CentredX(std::string_view text, int centreX, int scale = 1);

}  // namespace tolvar::art
