// The game screen's panels leave the program room: the win box, which the
// program draws over the side panel, hides no lettering, and the number
// fields' labels keep their distance.
#include <gtest/gtest.h>

#include "display/sheet_regions.h"
#include "game/game_screen.h"
#include "support/artwork_data_file.h"

namespace tolvar::testing {
namespace {

// The inks of the game screen's lettering: pale labels, white values, the
// gold title.
constexpr std::uint8_t kPaleInk = 9;
constexpr std::uint8_t kWhiteInk = 10;
constexpr std::uint8_t kGoldInk = 11;
constexpr int kPlayfieldRight = 229;

const Picture& GameScreen() { return ArtworkDataFileImage().GameScreen.Pixels; }

std::uint8_t At(int x, int y) { return GameScreen()[static_cast<std::size_t>(y * 320 + x)]; }

bool IsInk(std::uint8_t pixel) { return pixel == kPaleInk || pixel == kWhiteInk || pixel == kGoldInk; }

TEST(GameScreenPanel, TheWinBoxCoversNoLetteringOfTheSidePanel)
{
  const int x1 = kWinBoxAt.X;
  const int y1 = kWinBoxAt.Y;
  const int x2 = x1 + RectWidth(WinBox) - 1;
  const int y2 = y1 + RectHeight(WinBox) - 1;
  ASSERT_GT(x2, kPlayfieldRight) << "the box stays on the playfield; nothing to check";
  int covered = 0;
  int inkElsewhere = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = kPlayfieldRight + 1; x < 320; ++x) {
      const bool under = x >= x1 && x <= x2 && y >= y1 && y <= y2;
      if (under) {
        ++covered;
        EXPECT_FALSE(IsInk(At(x, y))) << "lettering under the win box at " << x << "," << y;
      } else if (IsInk(At(x, y)) && y < 170) {
        ++inkElsewhere;
      }
    }
  }
  EXPECT_EQ(covered, (x2 - kPlayfieldRight) * RectHeight(WinBox));
  // The side panel still says what it said: its lettering moved, it did not go.
  EXPECT_GT(inkElsewhere, 300);
}

TEST(GameScreenPanel, EveryNumberLabelStandsAFewPixelsClearOfItsWell)
{
  constexpr int kAir = 3;
  constexpr std::uint8_t kWellPaper = kDigitPaperColour;
  constexpr int kRimWidth = 2;
  for (const ScreenPoint field : {kScoreFieldAt, kLengthFieldAt, kLevelFieldAt}) {
    // The well's paper runs left of the first digit; its rim is beyond.
    const int middle = field.Y + kDigitHeight / 2;
    int paperLeft = field.X;
    while (At(paperLeft - 1, middle) == kWellPaper) --paperLeft;
    const int rimLeft = paperLeft - kRimWidth;
    int labelRight = -1;
    for (int y = field.Y; y < field.Y + kDigitHeight; ++y) {
      for (int x = 0; x < rimLeft; ++x) {
        if (At(x, y) == kPaleInk) labelRight = std::max(labelRight, x + 1);  // and its shadow
      }
    }
    ASSERT_GE(labelRight, 0) << "no label left of the field at " << field.X;
    EXPECT_GE(rimLeft - labelRight - 1, kAir) << "the label of the field at " << field.X;
  }
}

}  // namespace
}  // namespace tolvar::testing
