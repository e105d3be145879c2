// The main menu: the title, a snake going for an apple, and the four
// choices with their keys.
#include <algorithm>

#include "tolvar-data/art/artwork.h"
#include "tolvar-data/art/screen_style.h"
#include "tolvar-data/art/screen_texts.h"

namespace tolvar::art {

namespace {

constexpr const char* kKeys[] = {"S", "B", "C", "D"};

constexpr int kTop = 113;
constexpr int kPitch = 19;
constexpr int kKeyWidth = 17;
constexpr int kKeyToLabel = 10;
constexpr int kPanelMargin = 10;

TextEffect LabelEffect()
{
  TextEffect label;
  label.Scale = 2;
  label.FaceFirst = screen::kText.First + 2;
  label.FaceCount = 6;
  label.Outline = screen::kOutline;
  label.Shadow = screen::kShadow;
  label.ShadowOffset = 2;
  return label;
}

// The panel is laid out for the widest choice of every language, so that
// it stands in the same place in each.
struct MenuLayout {
  int Left;       // the key caps' left edge
  int LabelLeft;  // the choices' left edge
  PixelArea Panel;
};

MenuLayout Layout()
{
  int widest = 0;
  for (const Language language : kLanguages) {
    for (const std::string_view choice : TextsIn(language).MenuChoices)
      widest = std::max(widest, StyledTextWidth(choice, LabelEffect()));
  }
  const int left = 160 - (kKeyWidth + kKeyToLabel + widest) / 2;
  const int labelLeft = left + kKeyWidth + kKeyToLabel;
  return {left, labelLeft,
          PixelArea{left - kPanelMargin, kTop - 8, labelLeft + widest + kPanelMargin, kTop + 3 * kPitch + 14 + 7}};
}

}  // namespace

PictureRecord MakeMenuPicture(const ScreenTexts& texts)
{
  PaletteBuilder palette;
  screen::SetScreenPalette(palette);
  Canvas canvas(kScreenWidth, kScreenHeight);
  screen::DrawBackdrop(canvas);
  screen::DrawTitle(canvas, 160, 12, "TOLVAR", 6);

  DrawPictureSnake(canvas, WavePath(18, 236, 84, 9, 110, 200), 7, screen::kSnake);
  DrawApple(canvas, 282, 86, 9, screen::kApple);

  const MenuLayout layout = Layout();
  screen::DrawPanel(canvas, layout.Panel.X1, layout.Panel.Y1, layout.Panel.X2, layout.Panel.Y2);
  const auto& choices = texts.MenuChoices;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    const int y = kTop + static_cast<int>(i) * kPitch;
    screen::DrawKeyCap(canvas, layout.Left, y, kKeyWidth, kKeys[i]);
    DrawStyledText(canvas, layout.LabelLeft, y, choices[i], LabelEffect());
  }

  PictureRecord record;
  record.Colours = palette.Result();
  record.Pixels = ToPicture(canvas);
  return record;
}

std::vector<PixelArea> MenuLetteringAreas()
{
  // The choices with their outline, to the panel's right edge; the key
  // caps stay.
  const MenuLayout layout = Layout();
  return {{layout.LabelLeft - 2, layout.Panel.Y1, layout.Panel.X2, layout.Panel.Y2}};
}

}  // namespace tolvar::art
