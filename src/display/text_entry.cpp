#include "display/text_entry.h"

#include "display/drawing.h"
#include "machine/keyboard.h"

namespace tolvar {

namespace {

constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kFirstCharacter = 32;
constexpr std::uint16_t kCursorRow = 4;  // the bottom row of a cell

std::uint16_t CellX(std::uint16_t X, int cell) { return static_cast<std::uint16_t>(X + kGlyphPitch * cell); }

}  // namespace

void EditText(std::uint16_t X, std::uint16_t Y, String255& Text, std::uint8_t MaxLength, std::uint8_t Ink,
              std::uint8_t Paper)
{
  const auto barY = static_cast<std::uint16_t>(Y + kCursorRow);
  DrawCursorBar(X, barY, kCursorColour);
  Text.Length = 0;
  int n = 0;
  for (;;) {
    const std::uint8_t code = ReadKeyCode();
    if (code == 0) {
      ReadKeyCode();  // an extended key's scan code: the cursor cannot move
    } else if (code == kBackspace) {
      if (n == 0) continue;
      --n;
      DrawGlyph(CellX(X, n), Y, kSpaceCharacter, Ink, Paper);
      // A full field had no bar; the cell after the field is never touched.
      if (n < MaxLength - 1) DrawGlyph(CellX(X, n + 1), Y, kSpaceCharacter, Ink, Paper);
      DrawCursorBar(CellX(X, n), barY, kCursorColour);
      Text.Length = static_cast<std::uint8_t>(n);
    } else if (code == kEnter) {
      break;
    } else if (code >= kFirstCharacter) {
      if (n == MaxLength) continue;
      DrawGlyph(CellX(X, n), Y, code, Ink, Paper);
      Text.Chars[static_cast<std::size_t>(n)] = code;
      ++n;
      Text.Length = static_cast<std::uint8_t>(n);
      if (n < MaxLength) DrawCursorBar(CellX(X, n), barY, kCursorColour);
    }
    // Every other control code (Tab, Escape, Ctrl-Break's 3, ...) is ignored.
  }
  if (n < MaxLength) DrawCursorBar(CellX(X, n), barY, kCursorRemovedColour);
  Text.Length = static_cast<std::uint8_t>(n);
}

}  // namespace tolvar
