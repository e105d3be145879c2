// The main menu: the title, a snake going for an apple, and the four
// choices with their keys.
#include "tolvar-data/art/artwork.h"
#include "tolvar-data/art/screen_style.h"

namespace tolvar::art {

namespace {

struct Choice {
  const char* Key;
  const char* Label;
};
constexpr Choice kChoices[] = {{"S", "Spelen"}, {"B", "Beste scores"}, {"C", "Informatie"}, {"D", "Stoppen"}};

}  // namespace

PictureRecord MakeMenuPicture()
{
  PaletteBuilder palette;
  screen::SetScreenPalette(palette);
  Canvas canvas(kScreenWidth, kScreenHeight);
  screen::DrawBackdrop(canvas);
  screen::DrawTitle(canvas, 160, 12, "TOLVAR", 6);

  DrawPictureSnake(canvas, WavePath(18, 236, 84, 9, 110, 200), 7, screen::kSnake);
  DrawApple(canvas, 282, 86, 9, screen::kApple);

  constexpr int kTop = 113;
  constexpr int kPitch = 19;
  TextEffect label;
  label.Scale = 2;
  label.FaceFirst = screen::kText.First + 2;
  label.FaceCount = 6;
  label.Outline = screen::kOutline;
  label.Shadow = screen::kShadow;
  label.ShadowOffset = 2;
  int widest = 0;
  for (const Choice& c : kChoices) widest = std::max(widest, StyledTextWidth(c.Label, label));
  const int left = 160 - (17 + 10 + widest) / 2;
  screen::DrawPanel(canvas, left - 10, kTop - 8, left + 17 + 10 + widest + 10, kTop + 3 * kPitch + 14 + 7);
  for (int i = 0; i < 4; ++i) {
    const int y = kTop + i * kPitch;
    screen::DrawKeyCap(canvas, left, y, 17, kChoices[i].Key);
    DrawStyledText(canvas, left + 17 + 10, y, kChoices[i].Label, label);
  }

  PictureRecord record;
  record.Colours = palette.Result();
  record.Pixels = ToPicture(canvas);
  return record;
}

}  // namespace tolvar::art
