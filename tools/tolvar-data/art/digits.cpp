/*
 * Paints the digits of the score, length and level fields, one image at a time or as a whole
 * number. The whole-number path renders each digit into a scratch canvas, then copies it with
 * colour 0 replaced by the paper.
 */
#include "tolvar-data/art/digits.h"

#include <string>

#include "display/drawing.h"
#include "tolvar-data/art/fixed_colours.h"
#include "tolvar-data/art/lettering.h"

namespace tolvar::art {

std::uint8_t DigitInk(const NumberField& field)
{
  if (field.StripTop == ScoreDigits) return kGold;
  if (field.StripTop == LengthDigits) return kGreen;
  return kWhite;
}

void DrawDigitImage(Canvas& canvas, int x, int y, int digit, const NumberField& field)
{
  canvas.FillRect(x, y, x + kDigitWidth - 1, y + kDigitHeight - 1, 0);
  // The lettering's digit, 7 high, one row down from the top of the image;
  // a narrow one (the 1) centred on the wide ones.
  const char text[2] = {static_cast<char>('0' + digit), '\0'};
  // A digit five columns wide gets 0 here, one three wide gets 1; the image's last column stays
  // out of the sum.
  const int left = (kDigitWidth - 1 - LetteringWidth(text)) / 2;
  DrawLettering(canvas, x + left, y + 1, text, DigitInk(field));
}

void DrawNumberAsProgram(Canvas& canvas, const NumberField& field, int value, std::uint8_t paper)
{
  std::string text = std::to_string(value);
  // Pads to five characters, so the value must not need more: 42 becomes three spaces and "42",
  // drawn 21 and 28 pixels from the field's left.
  text.insert(0, static_cast<std::size_t>(kNumberWidth) - text.size(), ' ');
  for (int i = 0; i < kNumberWidth; ++i) {
    if (text[static_cast<std::size_t>(i)] == ' ') continue;
    Canvas image(kDigitWidth, kDigitHeight);
    DrawDigitImage(image, 0, 0, text[static_cast<std::size_t>(i)] - '0', field);
    for (int yy = 0; yy < kDigitHeight; ++yy) {
      for (int xx = 0; xx < kDigitWidth; ++xx) {
        const std::uint8_t c = image.At(xx, yy);
        canvas.Set(field.At.X + kNumberPitch * i + xx, field.At.Y + yy, c == 0 ? paper : c);
      }
    }
  }
}

}  // namespace tolvar::art
