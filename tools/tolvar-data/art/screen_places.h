// Where the program puts things on the pictures that the artwork must fit:
// the playfield, the number fields, the boxes and their places on the Sheet,
// the best-score rows. All bounds are inclusive.
#pragma once

#include "datafile/layout.h"
#include "display/drawing.h"
#include "display/sheet_regions.h"
#include "display/text_entry.h"
#include "game/game_screen.h"
#include "game/game_state.h"
#include "scores/best_score_rows.h"

namespace tolvar::art {

struct Box {
  int X1;
  int Y1;
  int X2;
  int Y2;
  constexpr int Width() const { return X2 - X1 + 1; }
  constexpr int Height() const { return Y2 - Y1 + 1; }
};

constexpr Box FromSheetRect(const SheetRect& r) { return {r.X1, r.Y1, r.X2, r.Y2}; }

// The playfield on the game screen; the level's background goes there.
inline constexpr Box kPlayfield{CellScreenX(1), CellScreenY(1), CellScreenX(BoardColumns) + CellSize - 1,
                                CellScreenY(BoardRows) + CellSize - 1};

// The three numbers on the game screen: five digit positions 7 pixels apart,
// each digit image 6 × 9 with its seventh column never written.
inline constexpr int kNumberDigits = kNumberWidth;
inline constexpr int kNumberFieldWidth = kNumberDigits * kDigitPitch;
struct NumberField {
  int X;
  int Y;
  int StripTop;    // the Sheet row of its digit images
  int StartValue;  // what the game screen shows until the program draws it
};
inline constexpr NumberField kScoreField{kScoreFieldAt.X, kScoreFieldAt.Y, ScoreDigits, 0};
inline constexpr NumberField kLengthField{kLengthFieldAt.X, kLengthFieldAt.Y, LengthDigits, 4};
inline constexpr NumberField kLevelField{kLevelFieldAt.X, kLevelFieldAt.Y, LevelDigits, 1};
inline constexpr NumberField kNumberFields[] = {kScoreField, kLengthField, kLevelField};

// The boxes on the Sheet; the program shows them at kGameOverBoxAt,
// kPauseBoxAt and kWinBoxAt.
inline constexpr Box kGameOverBox = FromSheetRect(GameOverBox);
inline constexpr Box kPauseBox = FromSheetRect(PauseBox);
inline constexpr Box kWinBox = FromSheetRect(WinBox);
inline constexpr Box kWinBoxOnScreen{kWinBoxAt.X, kWinBoxAt.Y, kWinBoxAt.X + kWinBox.Width() - 1,
                                     kWinBoxAt.Y + kWinBox.Height() - 1};
inline constexpr Box kSheetPlayfield = FromSheetRect(PlayfieldBackground);

// The best-score picture: row p (1..10) at y = 92 + 9p, a name of up to 25
// glyphs of the 5 × 5 font at x 61, a five-character score at x 230.
inline constexpr int kScoreRowFirstY = BestScoreRowY(1);
inline constexpr int kScoreRowPitch = BestScoreRowY(2) - BestScoreRowY(1);
inline constexpr int kNameX = kBestScoreNameX;
inline constexpr int kNameRight = kNameX + kNameCapacity * kGlyphPitch - 2;  // 209
inline constexpr int kScoreX = kBestScoreScoreX;
inline constexpr int kScoreRight = kScoreX + kBestScoreDigits * kGlyphPitch - 2;  // 258
constexpr int ScoreRowY(int rank) { return BestScoreRowY(rank); }
// Colours the program draws the rows in, on the best-score picture's palette.
inline constexpr int kScorePaper = kBestScorePaper;
inline constexpr int kScoreInk = kBestScoreInk;
inline constexpr int kNewEntryInk = kNewBestScoreInk;

static_assert(kPlayfield.X1 == 10 && kPlayfield.Y1 == 10 && kPlayfield.X2 == 229 && kPlayfield.Y2 == 169);
static_assert(kNameRight == 209 && kScoreRight == 258);
static_assert(ScoreRowY(10) == 182);

}  // namespace tolvar::art
