#include "display/text_entry.h"

#include "display/drawing.h"
#include "machine/character_codes.h"
#include "machine/keyboard.h"

namespace tolvar {

namespace {

constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint16_t kCursorRow = 4;  // the bottom row of a cell

std::uint16_t CellX(std::uint16_t x, int cell) { return static_cast<std::uint16_t>(x + kGlyphPitch * cell); }

}  // namespace

void EditText(std::uint16_t x, std::uint16_t y, String255& text, std::uint8_t maxLength, std::uint8_t ink,
              std::uint8_t paper)
{
  const auto barY = static_cast<std::uint16_t>(y + kCursorRow);
  DrawCursorBar(x, barY, kCursorColour);
  text.Length = 0;
  int n = 0;
  for (;;) {
    const std::uint8_t code = ReadKeyCode();
    if (code == 0) {
      ReadKeyCode();  // an extended key's scan code: the cursor cannot move
    } else if (code == kBackspace) {
      if (n == 0) continue;
      --n;
      DrawGlyph(CellX(x, n), y, kSpaceCharacter, ink, paper);
      // A full field had no bar; the cell after the field is never touched.
      if (n < maxLength - 1) DrawGlyph(CellX(x, n + 1), y, kSpaceCharacter, ink, paper);
      DrawCursorBar(CellX(x, n), barY, kCursorColour);
      text.Length = static_cast<std::uint8_t>(n);
    } else if (code == kEnter) {
      break;
    } else if (code >= kFirstPrintableCode) {
      if (n == maxLength) continue;
      DrawGlyph(CellX(x, n), y, code, ink, paper);
      text.Chars[static_cast<std::size_t>(n)] = code;
      ++n;
      text.Length = static_cast<std::uint8_t>(n);
      if (n < maxLength) DrawCursorBar(CellX(x, n), barY, kCursorColour);
    }
    // Every other control code (Tab, Escape, Ctrl-Break's 3, ...) is ignored.
  }
  if (n < maxLength) DrawCursorBar(CellX(x, n), barY, kCursorRemovedColour);
  text.Length = static_cast<std::uint8_t>(n);
}

}  // namespace tolvar
