/*
 * Draws lettering in layers: the letters go onto a small canvas of their own, are enlarged into a
 * mask, and the mask is painted as shadow, outline and face, each over the last.
 * DrawStyledTextCentred only works out the left edge for DrawStyledText.
 */
#include "tolvar-data/art/styled_text.h"

#include "tolvar-data/art/lettering.h"
#include "tolvar-data/art/mask.h"

namespace tolvar::art {

namespace {

constexpr int kMargin = 1;  // room for the outline around the mask

}  // namespace

int StyledTextWidth(std::string_view text, const TextEffect& effect) { return LetteringWidth(text) * effect.Scale; }

void DrawStyledText(Canvas& canvas, int x, int y, std::string_view text, const TextEffect& effect)
{
  Canvas small(LetteringWidth(text) + 2 * kMargin, kLetteringHeight + 2 * kMargin);
  DrawLettering(small, kMargin, kMargin, text, 1);
  const Canvas mask = ScaleSmooth(small, effect.Scale);
  // Widened after the enlarging, so that the outline does not grow with the scale.
  const Canvas outline = Dilate(mask);
  const int left = x - kMargin * effect.Scale;
  const int top = y - kMargin * effect.Scale;
  const int faceHeight = kLetteringCapHeight * effect.Scale;
  const auto paint = [&](const Canvas& shape, int dx, int dy, int colour) {
    if (colour < 0) return;
    for (int my = 0; my < shape.Height(); ++my) {
      for (int mx = 0; mx < shape.Width(); ++mx) {
        if (shape.At(mx, my) != 0) canvas.Set(left + mx + dx, top + my + dy, static_cast<std::uint8_t>(colour));
      }
    }
  };
  paint(effect.Outline >= 0 ? outline : mask, effect.ShadowOffset, effect.ShadowOffset, effect.Shadow);
  paint(outline, 0, 0, effect.Outline);
  for (int my = 0; my < mask.Height(); ++my) {
    for (int mx = 0; mx < mask.Width(); ++mx) {
      if (mask.At(mx, my) == 0) continue;
      const int row = my - kMargin * effect.Scale;  // from the top of the capitals
      // With faceHeight 14 and FaceCount 7, row 3 gives shade 1 and fraction 8, halfway to shade
      // 2.
      int shade = row * effect.FaceCount / faceHeight;
      // Blend between neighbouring shades with ordered dithering.
      const int fraction = (row * effect.FaceCount * 16 / faceHeight) % 16;
      if (fraction > BayerThreshold(left + mx, top + my)) ++shade;
      // Rows below the capitals, as in descenders, would run past the last shade.
      shade = shade < 0 ? 0 : (shade >= effect.FaceCount ? effect.FaceCount - 1 : shade);
      int colour = effect.FaceFirst + shade;
      // A face pixel with none above it is a top edge; testing my == 0 first keeps At from being
      // asked for row −1.
      if (effect.Highlight >= 0 && (my == 0 || mask.At(mx, my - 1) == 0)) colour = effect.Highlight;
      canvas.Set(left + mx, top + my, static_cast<std::uint8_t>(colour));
    }
  }
}

void DrawStyledTextCentred(Canvas& canvas, int centreX, int y, std::string_view text, const TextEffect& effect)
{
  DrawStyledText(canvas, centreX - StyledTextWidth(text, effect) / 2, y, text, effect);
}

}  // namespace tolvar::art
