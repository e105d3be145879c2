/*
 * Copies pixels one at a time into screen memory from the font, the Sheet, a sprite table or a
 * saved heap block. Screen and Sheet use the same row width, so one formula, y * kScreenWidth + x,
 * addresses both. DrawNumber goes through CopySheetRect, and DrawHead and DrawBodySegment through
 * DrawSprite. Sheet must point to a picture before anything reads from it, and each SaveRect needs
 * one RestoreRect of the same size to free its block.
 */
#include "display/drawing.h"

#include "datafile/board_geometry.h"
#include "datafile/layout.h"
#include "datafile/resident.h"
#include "display/sheet_regions.h"
#include "display/sprites.h"
#include "machine/format_number.h"
#include "machine/heap.h"
#include "machine/video.h"

namespace tolvar {

namespace {

std::uint8_t& ScreenPixel(int x, int y) { return ScreenMemory()[y * kScreenWidth + x]; }
std::uint8_t SheetPixel(int x, int y) { return (*Sheet)[static_cast<std::size_t>(y * kScreenWidth + x)]; }

}  // namespace

void DrawGlyph(std::uint16_t x, std::uint16_t y, std::uint8_t ch, std::uint8_t ink, std::uint8_t paper)
{
  // Glyphs lie 25 bytes apart in code order: code 65 starts at byte 1625.
  const std::uint8_t* glyph = &Font[static_cast<std::size_t>(kGlyphBytes) * ch];
  for (int r = 0; r < kGlyphSize; ++r) {
    for (int c = 0; c < kGlyphSize; ++c) {
      ScreenPixel(x + c, y + r) = glyph[kGlyphSize * r + c] == 0 ? paper : ink;
    }
  }
}

void DrawText(std::uint16_t x, std::uint16_t y, std::string_view text, std::uint8_t ink, std::uint8_t paper)
{
  for (std::size_t i = 0; i < text.size(); ++i) {
    DrawGlyph(static_cast<std::uint16_t>(x + kGlyphPitch * i), y, static_cast<std::uint8_t>(text[i]), ink, paper);
  }
}

void DrawCursorBar(std::uint16_t x, std::uint16_t y, std::uint8_t colour)
{
  for (int k = 0; k < kGlyphSize; ++k) ScreenPixel(x + k, y) = colour;
}

void RestoreCell(std::uint8_t row, std::uint8_t col)
{
  for (int r = 0; r < CellSize; ++r) {
    for (int c = 0; c < CellSize; ++c) {
      ScreenPixel(CellScreenX(col) + c, CellScreenY(row) + r) = SheetPixel(CellSheetX(col) + c, CellSheetY(row) + r);
    }
  }
}

void SaveRect(std::uint8_t*& block, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height)
{
  // The size is passed as 16 bits, so width * height must stay below 65536; a whole screen, 320 ×
  // 200 = 64000, still fits.
  block = static_cast<std::uint8_t*>(AllocBlock(static_cast<std::uint16_t>(width * height)));
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) block[r * width + c] = ScreenPixel(x + c, y + r);
  }
}

void RestoreRect(std::uint8_t* block, std::uint16_t x, std::uint16_t y, std::uint16_t width, std::uint16_t height)
{
  for (int r = 0; r < height; ++r) {
    for (int c = 0; c < width; ++c) ScreenPixel(x + c, y + r) = block[r * width + c];
  }
  // Width and height must be those given to SaveRect, since they also give the block's size here.
  // The pointer came by value, so the caller's copy still holds the old address and must not be
  // used again.
  FreeBlock(block, static_cast<std::uint16_t>(width * height));
}

void CopySheetRect(std::uint16_t destX, std::uint16_t destY, std::uint16_t srcX1, std::uint16_t srcY1,
                   std::uint16_t srcX2, std::uint16_t srcY2, std::uint8_t colour)
{
  for (int y = srcY1; y <= srcY2; ++y) {
    for (int x = srcX1; x <= srcX2; ++x) {
      const std::uint8_t pixel = SheetPixel(x, y);
      ScreenPixel(destX + x - srcX1, destY + y - srcY1) = pixel == 0 ? colour : pixel;
    }
  }
}

void DrawNumber(std::uint16_t x, std::uint16_t y, std::uint16_t value, std::uint16_t stripTop)
{
  // With value 42 the text is three spaces, then "42": the 4 is read from Sheet column 221 + 7 × 4
  // = 249 and drawn at x + 21, the 2 from column 235 at x + 28. Five characters hold the largest
  // value, 65535.
  const String255 text = FormatNumber(value, kNumberWidth);
  for (int i = 0; i < kNumberWidth; ++i) {
    const std::uint8_t ch = text.Chars[static_cast<std::size_t>(i)];
    if (ch == ' ') continue;  // the field keeps what the screen shows
    const int digit = ch - '0';
    const auto left = static_cast<std::uint16_t>(kDigitStripLeft + kDigitPitch * digit);
    CopySheetRect(static_cast<std::uint16_t>(x + kNumberPitch * i), y, left, stripTop,
                  static_cast<std::uint16_t>(left + kDigitWidth - 1),
                  static_cast<std::uint16_t>(stripTop + kDigitHeight - 1), kDigitPaperColour);
  }
}

void DrawHead(std::uint8_t row, std::uint8_t col, std::uint8_t dir)
{
  // Dir must be 1 to 4; 3 selects the sprite at byte 32.
  const std::span<const std::uint8_t, kSpriteBytes> sprite(HeadSprites.data() + kSpriteBytes * (dir - 1), kSpriteBytes);
  DrawSprite(sprite, row, col);
}

void DrawBodySegment(std::uint8_t row, std::uint8_t col) { DrawSprite(BodySprite, row, col); }

void DrawSprite(std::span<const std::uint8_t, kSpriteBytes> sprite, std::uint8_t row, std::uint8_t col)
{
  for (int r = 0; r < CellSize; ++r) {
    for (int c = 0; c < CellSize; ++c) {
      const std::uint8_t colour = sprite[static_cast<std::size_t>(CellSize * r + c)];
      // Pixels of colour 0 keep what the screen had: a body drawn over an upward head leaves that
      // head's two bottom corners in colour 13. RestoreCell first gives a clean background.
      if (colour != 0) ScreenPixel(CellScreenX(col) + c, CellScreenY(row) + r) = colour;
    }
  }
}

}  // namespace tolvar
