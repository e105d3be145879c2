/*
 * Sets the shared palette and draws the backdrop, panels, key caps and text of the picture
 * screens. The drawing functions write palette indices, which get their colours from
 * SetScreenPalette, so a canvas and that palette belong together. Later calls paint over earlier
 * ones: the backdrop covers the whole canvas and has to come first, and a panel comes before its
 * text.
 */
#include "tolvar-data/art/screen_style.h"

#include <string>

#include "tolvar-data/art/integer_math.h"
#include "tolvar-data/art/lettering.h"

namespace tolvar::art::screen {

// Components run from 0 to 63. The entries fill 32..149 without a gap, plus the outline at 1, so a
// colour added to the header needs its line here as well.
void SetScreenPalette(PaletteBuilder& p)
{
  p.Set(kOutline, {2, 2, 6});
  p.Ramp3(kBackdrop.First, kBackdrop.Count, {1, 2, 9}, {5, 6, 18}, {12, 5, 20});
  p.Ramp3(kTitle.First, kTitle.Count, {63, 61, 36}, {63, 46, 8}, {42, 18, 0});
  p.Ramp3(kSnakeSkin.First, kSnakeSkin.Count, {2, 10, 4}, {12, 38, 10}, {44, 63, 30});
  p.Ramp3(kSnakeBands.First, kSnakeBands.Count, {10, 8, 0}, {40, 34, 4}, {63, 60, 30});
  p.Ramp3(kRed.First, kRed.Count, {18, 0, 2}, {52, 6, 6}, {63, 36, 30});
  p.Ramp(kKey.First, kKey.Count, {14, 16, 24}, {52, 54, 60});
  p.Ramp(kText.First, kText.Count, {28, 30, 40}, {63, 63, 58});
  p.Set(kShadow, {0, 0, 3});
  p.Set(kEyeWhite, {63, 63, 56});
  p.Set(kPupil, {2, 2, 4});
  p.Set(kStem, {24, 14, 4});
  p.Set(kLeaf, {16, 48, 12});
  p.Set(kShine, {63, 56, 52});
  p.Set(kTitleHighlight, {63, 63, 50});
  p.Set(kKeyInk, {4, 6, 14});
  p.Set(kPanelFill, {3, 4, 13});
  p.Set(kPanelLight, {20, 22, 40});
  p.Set(kPanelDark, {0, 0, 4});
  p.Set(kDimText, {34, 36, 48});
  p.Set(kBrightText, {63, 63, 60});
  p.Set(kEmphasis, {63, 52, 16});
}

void DrawBackdrop(Canvas& canvas)
{
  constexpr int kScaleWidth = 16;
  constexpr int kScaleHeight = 10;
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      // A vertical gradient, dithered between its steps.
      const int fine = y * (kBackdrop.Count - 4) * 16 / canvas.Height();
      int shade = fine / 16 + (fine % 16 > BayerThreshold(x, y) ? 1 : 0);
      // Overlapping scales: each row of scales half a scale across from
      // the last, each scale a rounded arc, lighter along its rim.
      const int row = y / kScaleHeight;
      const int u = (x + (row % 2) * kScaleWidth / 2) % kScaleWidth - kScaleWidth / 2;
      const int v = y % kScaleHeight;
      const int d = IntSqrt(u * u * 4 + v * v * 16);  // an ellipse, 8 × 10 half-axes
      // In the middle of a scale, at u 0, d is 4v: row 8 gives 32 and lies on the rim, row 7 gives
      // 28 and adds 2, and row 9 gives 36 and keeps the bare gradient.
      if (d >= 30 && d < 36)
        shade += 2;
      else if (d < 30)
        shade += d / 12;
      canvas.Set(x, y, static_cast<std::uint8_t>(kBackdrop.First + Clamp(shade, 0, kBackdrop.Count - 1)));
    }
  }
}

// The bounds are those of the fill; bevel and outline lie 1 and 2 pixels outside them, so the
// panel covers that much more on each side. Dark is passed before light, the reverse of the key
// cap, which makes it look sunken.
void DrawPanel(Canvas& canvas, int x1, int y1, int x2, int y2)
{
  canvas.FillRect(x1, y1, x2, y2, kPanelFill);
  canvas.FrameRect(x1 - 2, y1 - 2, x2 + 2, y2 + 2, kOutline);
  canvas.Bevel(x1 - 1, y1 - 1, x2 + 1, y2 + 1, kPanelDark, kPanelLight);
}

void DrawKeyCap(Canvas& canvas, int x, int y, int width, std::string_view label)
{
  const int x2 = x + width - 1;
  const int y2 = y + kKeyCapHeight - 1;
  canvas.FillRect(x + 1, y + 1, x2 - 1, y2 - 1, static_cast<std::uint8_t>(kKey.First + 5));
  canvas.FrameRect(x, y, x2, y2, kOutline);
  canvas.Bevel(x + 1, y + 1, x2 - 1, y2 - 1, static_cast<std::uint8_t>(kKey.First + 7),
               static_cast<std::uint8_t>(kKey.First + 2));
  // Thickens the lower edge to two rows and must follow the bevel, whose bottom row it paints
  // over.
  canvas.FillRect(x + 1, y2 - 2, x2 - 1, y2 - 1, static_cast<std::uint8_t>(kKey.First + 2));
  DrawLettering(canvas, x + (width - LetteringWidth(label)) / 2, y + 2, label, kKeyInk);
}

void DrawTitle(Canvas& canvas, int centreX, int y, std::string_view text, int scale)
{
  TextEffect effect;
  effect.Scale = scale;
  effect.FaceFirst = kTitle.First;
  effect.FaceCount = kTitle.Count;
  effect.Highlight = kTitleHighlight;
  effect.Outline = kOutline;
  effect.Shadow = kShadow;
  effect.ShadowOffset = scale;
  DrawStyledTextCentred(canvas, centreX, y, text, effect);
}

namespace {

// The text without its '*' marks.
std::string Plain(std::string_view text)
{
  std::string plain;
  for (const char c : text) {
    if (c != '*') plain += c;
  }
  return plain;
}

}  // namespace

void DrawText(Canvas& canvas, int x, int y, std::string_view text)
{
  // Each '*' ends a run and switches the colour, so an unpaired one leaves the rest of the text
  // gold.
  bool emphasis = false;
  std::string run;
  const auto flush = [&] {
    DrawShadowedLettering(canvas, x, y, run, emphasis ? kEmphasis : kBrightText, kShadow);
    // Moves x on to the next run, with the letter gap that would otherwise be lost at the split.
    // An empty run, as before a leading '*', adds no gap.
    x += LetteringWidth(run) + (run.empty() ? 0 : kLetteringSpacing);
    run.clear();
  };
  for (const char c : text) {
    if (c != '*') {
      run += c;
      continue;
    }
    // The run must be drawn before the switch, or it would take the colour of the text after the
    // mark.
    flush();
    emphasis = !emphasis;
  }
  // Draws what follows the last mark, or the whole text if it has none.
  flush();
}

void DrawTextCentred(Canvas& canvas, int centreX, int y, std::string_view text)
{
  // The width is measured without the marks, which take no room on screen, while DrawText still
  // needs them for its colours.
  DrawText(canvas, CentredX(Plain(text), centreX), y, text);
}

}  // namespace tolvar::art::screen
