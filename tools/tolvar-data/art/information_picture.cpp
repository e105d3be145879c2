// The information screen: how the game is played, each rule beside a
// small picture.
#include "tolvar-data/art/artwork.h"
#include "tolvar-data/art/icons.h"
#include "tolvar-data/art/screen_style.h"

namespace tolvar::art {

namespace {

struct Rule {
  void (*Icon)(Canvas&, int, int);
  const char* Lines[2];
};

constexpr Rule kRules[] = {
    {icon::ArrowKeys, {"Stuur de slang met de *pijltjestoetsen*.", nullptr}},
    {icon::PauseKey, {"*P* zet het spel op pauze; druk nog eens op *P*", "en je speelt verder."}},
    {icon::Apple, {"Elke hap is *10 punten* waard en maakt", "de slang een stukje *langer*."}},
    {icon::LevelBadge, {"Na *15 happen* volgt het volgende niveau.", "Er zijn er *15*, en elk niveau gaat *sneller*."}},
    {icon::Warning, {"Raak je de *rand* of je *eigen lijf*,", "dan is het spel voorbij."}},
    {icon::Trophy, {"Met een *topscore* zet je je naam", "bij de beste scores."}},
};

}  // namespace

PictureRecord MakeInformationPicture()
{
  PaletteBuilder palette;
  screen::SetScreenPalette(palette);
  Canvas canvas(kScreenWidth, kScreenHeight);
  screen::DrawBackdrop(canvas);
  screen::DrawTitle(canvas, 160, 8, "INFORMATIE", 3);

  constexpr int kPanelTop = 38;
  constexpr int kRulePitch = 23;
  screen::DrawPanel(canvas, 12, kPanelTop, 307, kPanelTop + 6 * kRulePitch + 2);
  for (int i = 0; i < 6; ++i) {
    const Rule& rule = kRules[i];
    const int top = kPanelTop + 3 + i * kRulePitch;
    rule.Icon(canvas, 20, top);
    const int lines = rule.Lines[1] == nullptr ? 1 : 2;
    const int textTop = top + (20 - (lines * 11 - 4)) / 2 - 1;
    for (int l = 0; l < lines; ++l) screen::DrawText(canvas, 58, textTop + 11 * l, rule.Lines[l]);
  }
  screen::DrawTextCentred(canvas, 160, 189, "Druk op een toets om terug te gaan.");

  PictureRecord record;
  record.Colours = palette.Result();
  record.Pixels = ToPicture(canvas);
  return record;
}

}  // namespace tolvar::art
