// The drawing primitives: text in the 5 × 5 font, numbers of digit images,
// saved rectangles, Sheet rectangles, playfield cells and the snake's
// sprites. Each writes screen memory directly, pixel by pixel, with no
// clipping: callers keep every pixel on the screen and on the Sheet.
//
// Each has one drawing mode: opaque (every pixel of the area written),
// transparent (only a sprite's nonzero pixels), or colour replacement (a
// Sheet pixel of colour 0 written as the given colour, the rest as they are).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "datafile/board_geometry.h"
#include "display/sprites.h"

namespace tolvar {

inline constexpr std::uint16_t kGlyphPitch = 6;  // glyphs of 5 pixels, 1 apart
inline constexpr std::uint8_t kSpaceCharacter = 32;
inline constexpr std::uint16_t kNumberPitch = 7;
inline constexpr std::uint16_t kNumberWidth = 5;  // characters of a number field

// Opaque: all 25 pixels, Paper where the glyph is clear, Ink where set.
void DrawGlyph(std::uint16_t x, std::uint16_t y, std::uint8_t ch, std::uint8_t ink, std::uint8_t paper);
// Each character as its glyph, 6 pixels apart; the column between two
// glyphs is never written. Text is a string of code page 437 codes.
void DrawText(std::uint16_t x, std::uint16_t y, std::string_view text, std::uint8_t ink, std::uint8_t paper);
// Five pixels of Colour: (X..X + 4, Y).
void DrawCursorBar(std::uint16_t x, std::uint16_t y, std::uint8_t colour);
// The cell's 16 pixels copied from the Sheet.
void RestoreCell(std::uint8_t row, std::uint8_t col);
// A new heap block with the screen rectangle's pixels, row by row.
void SaveRect(std::uint8_t*& block, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height);
// The block's pixels back on the screen, then the block freed.
void RestoreRect(std::uint8_t* block, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height);
// The Sheet rectangle SrcX1..SrcX2 × SrcY1..SrcY2 to (DestX, DestY), its
// colour 0 written as Colour.
void CopySheetRect(std::uint16_t destX, std::uint16_t destY, std::uint16_t srcX1, std::uint16_t srcY1,
                   std::uint16_t srcX2, std::uint16_t srcY2, std::uint8_t colour);
// Value right-aligned in five positions 7 pixels apart, with the digit
// images of the strip at StripTop; a leading space draws nothing.
void DrawNumber(std::uint16_t x, std::uint16_t y, std::uint16_t value, std::uint16_t stripTop);
// The head sprite for Dir on the cell, transparent.
void DrawHead(std::uint8_t row, std::uint8_t col, std::uint8_t dir);
// The body sprite on the cell, transparent.
void DrawBodySegment(std::uint8_t row, std::uint8_t col);
// Any sprite on the cell, transparent: the head's, the body's, the food's.
void DrawSprite(std::span<const std::uint8_t, kSpriteBytes> sprite, std::uint8_t row, std::uint8_t col);

}  // namespace tolvar
