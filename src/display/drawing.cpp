#include "display/drawing.h"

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

void DrawSprite(const std::uint8_t* sprite, std::uint8_t Row, std::uint8_t Col)
{
  for (int r = 0; r < kSpriteSize; ++r) {
    for (int c = 0; c < kSpriteSize; ++c) {
      const std::uint8_t colour = sprite[kSpriteSize * r + c];
      if (colour != 0) ScreenPixel(CellScreenX(Col) + c, CellScreenY(Row) + r) = colour;
    }
  }
}

}  // namespace

void DrawGlyph(std::uint16_t X, std::uint16_t Y, std::uint8_t Ch, std::uint8_t Ink, std::uint8_t Paper)
{
  const std::uint8_t* glyph = &Font[static_cast<std::size_t>(kGlyphBytes) * Ch];
  for (int r = 0; r < kGlyphSize; ++r) {
    for (int c = 0; c < kGlyphSize; ++c) {
      ScreenPixel(X + c, Y + r) = glyph[kGlyphSize * r + c] == 0 ? Paper : Ink;
    }
  }
}

void DrawText(std::uint16_t X, std::uint16_t Y, std::string_view Text, std::uint8_t Ink, std::uint8_t Paper)
{
  for (std::size_t i = 0; i < Text.size(); ++i) {
    DrawGlyph(static_cast<std::uint16_t>(X + kGlyphPitch * i), Y, static_cast<std::uint8_t>(Text[i]), Ink, Paper);
  }
}

void DrawCursorBar(std::uint16_t X, std::uint16_t Y, std::uint8_t Colour)
{
  for (int k = 0; k < kGlyphSize; ++k) ScreenPixel(X + k, Y) = Colour;
}

void RestoreCell(std::uint8_t Row, std::uint8_t Col)
{
  for (int r = 0; r < kSpriteSize; ++r) {
    for (int c = 0; c < kSpriteSize; ++c) {
      ScreenPixel(CellScreenX(Col) + c, CellScreenY(Row) + r) = SheetPixel(4 * (Col - 1) + c, 4 * (Row - 1) + r);
    }
  }
}

void SaveRect(std::uint8_t*& Block, std::uint16_t X, std::uint16_t Y, std::uint16_t Width, std::uint16_t Height)
{
  Block = static_cast<std::uint8_t*>(AllocBlock(static_cast<std::uint16_t>(Width * Height)));
  for (int r = 0; r < Height; ++r) {
    for (int c = 0; c < Width; ++c) Block[r * Width + c] = ScreenPixel(X + c, Y + r);
  }
}

void RestoreRect(std::uint8_t* Block, std::uint16_t X, std::uint16_t Y, std::uint16_t Width, std::uint16_t Height)
{
  for (int r = 0; r < Height; ++r) {
    for (int c = 0; c < Width; ++c) ScreenPixel(X + c, Y + r) = Block[r * Width + c];
  }
  FreeBlock(Block, static_cast<std::uint16_t>(Width * Height));
}

void CopySheetRect(std::uint16_t DestX, std::uint16_t DestY, std::uint16_t SrcX1, std::uint16_t SrcY1,
                   std::uint16_t SrcX2, std::uint16_t SrcY2, std::uint8_t Colour)
{
  for (int y = SrcY1; y <= SrcY2; ++y) {
    for (int x = SrcX1; x <= SrcX2; ++x) {
      const std::uint8_t pixel = SheetPixel(x, y);
      ScreenPixel(DestX + x - SrcX1, DestY + y - SrcY1) = pixel == 0 ? Colour : pixel;
    }
  }
}

void DrawNumber(std::uint16_t X, std::uint16_t Y, std::uint16_t Value, std::uint16_t StripTop)
{
  const String255 text = FormatNumber(Value, kNumberWidth);
  for (int i = 0; i < kNumberWidth; ++i) {
    const std::uint8_t ch = text.Chars[static_cast<std::size_t>(i)];
    if (ch == ' ') continue;  // the field keeps what the screen shows
    const int digit = ch - '0';
    const auto left = static_cast<std::uint16_t>(kDigitStripLeft + kDigitPitch * digit);
    CopySheetRect(static_cast<std::uint16_t>(X + kNumberPitch * i), Y, left, StripTop,
                  static_cast<std::uint16_t>(left + kDigitWidth - 1),
                  static_cast<std::uint16_t>(StripTop + kDigitHeight - 1), kDigitPaperColour);
  }
}

void DrawHead(std::uint8_t Row, std::uint8_t Col, std::uint8_t Dir)
{
  DrawSprite(&HeadSprites[static_cast<std::size_t>(kSpriteBytes * (Dir - 1))], Row, Col);
}

void DrawBodySegment(std::uint8_t Row, std::uint8_t Col) { DrawSprite(BodySprite.data(), Row, Col); }

}  // namespace tolvar
