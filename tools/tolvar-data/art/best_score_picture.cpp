// The best-score screen: a title and ten numbered rows whose name and
// score areas are in colour 7, the paper the program draws the table on.
#include <string>

#include "datafile/layout.h"
#include "display/drawing.h"
#include "display/text_entry.h"
#include "scores/best_score_rows.h"
#include "tolvar-data/art/artwork.h"
#include "tolvar-data/art/game_font.h"
#include "tolvar-data/art/icons.h"
#include "tolvar-data/art/lettering.h"
#include "tolvar-data/art/screen_style.h"
#include "tolvar-data/art/screen_texts.h"

namespace tolvar::art {

namespace {

// This screen's own registers besides the program's 7, 9, 14 and 17.
constexpr std::uint8_t kRankInk = 18;
constexpr std::uint8_t kRowRule = 19;

// The last column of a score's last glyph.
constexpr int kScoreRight = kBestScoreScoreX + kBestScoreDigits * kGlyphPitch - 2;
static_assert(kScoreRight == 258 && BestScoreRowY(kBestScoreEntries) == 182, "the panel is drawn for these");

constexpr int kPanelLeft = 34;
constexpr int kPanelRight = 265;
constexpr int kPanelTop = BestScoreRowY(1) - 4;
constexpr int kPanelBottom = BestScoreRowY(kBestScoreEntries) + 8;
// The panel's rim: two pixels around it.
constexpr int kRim = 2;

constexpr int kTitleY = 10;
constexpr int kLeftTrophyX = 6;
constexpr int kRightTrophyX = 288;
constexpr int kTrophyWidth = 28;
constexpr int kHelpY[] = {44, 57};
constexpr int kHeadingY = kPanelTop - 12;

}  // namespace

PictureRecord MakeBestScorePicture(const ScreenTexts& texts)
{
  PaletteBuilder palette;
  screen::SetScreenPalette(palette);
  palette.Set(kBestScorePaper, {3, 4, 14});
  palette.Set(kBestScoreInk, {56, 58, 63});
  palette.Set(kNewBestScoreInk, {63, 54, 12});
  palette.Set(kCursorColour, {16, 54, 63});
  palette.Set(kRankInk, {44, 34, 12});
  palette.Set(kRowRule, {7, 8, 22});

  Canvas canvas(kScreenWidth, kScreenHeight);
  screen::DrawBackdrop(canvas);
  screen::DrawTitle(canvas, 160, kTitleY, texts.BestScoresTitle, 3);
  icon::Trophy(canvas, kLeftTrophyX, kTitleY);
  icon::Trophy(canvas, kRightTrophyX, kTitleY);
  for (std::size_t i = 0; i < texts.BestScoresHelp.size(); ++i)
    screen::DrawTextCentred(canvas, 160, kHelpY[i], texts.BestScoresHelp[i]);

  screen::DrawPanel(canvas, kPanelLeft, kPanelTop, kPanelRight, kPanelBottom);
  canvas.FillRect(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kBestScorePaper);
  DrawShadowedLettering(canvas, kBestScoreNameX, kHeadingY, texts.NameHeading, screen::kEmphasis, screen::kShadow);
  DrawShadowedLettering(canvas, kScoreRight + 1 - LetteringWidth(texts.ScoreHeading), kHeadingY, texts.ScoreHeading,
                        screen::kEmphasis, screen::kShadow);

  const FontData font = MakeGameFont();
  for (int rank = 1; rank <= kBestScoreEntries; ++rank) {
    const int y = BestScoreRowY(rank);
    std::string number = std::to_string(rank) + ".";
    if (number.size() < 3) number = " " + number;
    DrawFontText(canvas, kBestScoreNameX - 4 * kGlyphPitch, y, number, font, kRankInk, kBestScorePaper);
    // A faint dotted rule halfway between this row and the next.
    if (rank < kBestScoreEntries) {
      for (int x = kBestScoreNameX; x <= kScoreRight; x += 2) canvas.Set(x, y + 6, kRowRule);
    }
  }

  PictureRecord record;
  record.Colours = palette.Result();
  record.Pixels = ToPicture(canvas);
  return record;
}

std::vector<PixelArea> BestScoreLetteringAreas()
{
  return {
      // The title, between the trophies.
      {kLeftTrophyX + kTrophyWidth, 0, kRightTrophyX - 1, kHelpY[0] - 2},
      // The help, across the screen.
      {0, kHelpY[0] - 1, kScreenWidth - 1, kHelpY[1] + kLetteringHeight},
      // The headings above the table, down to the panel's rim.
      {kBestScoreNameX - 1, kHeadingY - 1, kScoreRight + 1, kPanelTop - kRim - 1},
  };
}

}  // namespace tolvar::art
