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

}  // namespace

PictureRecord MakeBestScorePicture()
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
  screen::DrawTitle(canvas, 160, 10, "BESTE SCORES", 3);
  icon::Trophy(canvas, 6, 10);
  icon::Trophy(canvas, 288, 10);
  screen::DrawTextCentred(canvas, 160, 44, "Nieuwe *topscore*? Typ je naam en druk op *Enter*.");
  screen::DrawTextCentred(canvas, 160, 57, "Daarna brengt een toets je terug naar het menu.");

  screen::DrawPanel(canvas, kPanelLeft, kPanelTop, kPanelRight, kPanelBottom);
  canvas.FillRect(kPanelLeft, kPanelTop, kPanelRight, kPanelBottom, kBestScorePaper);
  DrawShadowedLettering(canvas, kBestScoreNameX, kPanelTop - 12, "Naam", screen::kEmphasis, screen::kShadow);
  DrawShadowedLettering(canvas, kScoreRight + 1 - LetteringWidth("Score"), kPanelTop - 12, "Score", screen::kEmphasis,
                        screen::kShadow);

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

}  // namespace tolvar::art
