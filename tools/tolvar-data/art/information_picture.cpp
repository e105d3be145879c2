// The information screen: how the game is played, each rule beside a
// small picture.
#include "tolvar-data/art/artwork.h"
#include "tolvar-data/art/icons.h"
#include "tolvar-data/art/screen_style.h"
#include "tolvar-data/art/screen_texts.h"

namespace tolvar::art {

namespace {

constexpr void (*kIcons[kInformationRules])(Canvas&, int, int) = {
    icon::ArrowKeys, icon::PauseKey, icon::Apple, icon::LevelBadge, icon::Warning, icon::Trophy,
};

constexpr int kTitleY = 8;
constexpr int kPanelLeft = 12;
constexpr int kPanelRight = 307;
constexpr int kPanelTop = 38;
constexpr int kRulePitch = 23;
constexpr int kPanelBottom = kPanelTop + kInformationRules * kRulePitch + 2;
constexpr int kIconLeft = 20;
constexpr int kTextLeft = 58;
constexpr int kBackY = 189;
// The panel's rim: two pixels around it.
constexpr int kRim = 2;

}  // namespace

PictureRecord MakeInformationPicture(const ScreenTexts& texts)
{
  PaletteBuilder palette;
  screen::SetScreenPalette(palette);
  Canvas canvas(kScreenWidth, kScreenHeight);
  screen::DrawBackdrop(canvas);
  screen::DrawTitle(canvas, 160, kTitleY, texts.InformationTitle, 3);

  screen::DrawPanel(canvas, kPanelLeft, kPanelTop, kPanelRight, kPanelBottom);
  for (int i = 0; i < kInformationRules; ++i) {
    const auto& rule = texts.Rules[static_cast<std::size_t>(i)];
    const int top = kPanelTop + 3 + i * kRulePitch;
    kIcons[i](canvas, kIconLeft, top);
    const int lines = rule[1].empty() ? 1 : 2;
    const int textTop = top + (20 - (lines * 11 - 4)) / 2 - 1;
    for (int l = 0; l < lines; ++l)
      screen::DrawText(canvas, kTextLeft, textTop + 11 * l, rule[static_cast<std::size_t>(l)]);
  }
  screen::DrawTextCentred(canvas, 160, kBackY, texts.InformationBack);

  PictureRecord record;
  record.Colours = palette.Result();
  record.Pixels = ToPicture(canvas);
  return record;
}

std::vector<PixelArea> InformationLetteringAreas()
{
  return {
      // The title, above the panel's rim.
      {0, 0, kScreenWidth - 1, kPanelTop - kRim - 1},
      // The rules, right of their pictures.
      {kTextLeft - 1, kPanelTop, kPanelRight, kPanelBottom},
      // The way back, below the panel's rim.
      {0, kPanelBottom + kRim + 1, kScreenWidth - 1, kScreenHeight - 1},
  };
}

}  // namespace tolvar::art
