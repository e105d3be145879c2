/*
 * Checks the drawing routines by calling them on emulated screen memory and reading the pixels
 * back. The fixture replaces the font and the sheet with computed patterns and fills the screen
 * with colour 200, so a test can tell what was drawn, from where, and whether anything else was
 * touched. Expected pixels are taken from the same patterns, and counts of changed pixels catch
 * drawing outside the target.
 */
#include <gtest/gtest.h>

#include "datafile/resident.h"
#include "display/drawing.h"
#include "display/sheet_regions.h"
#include "display/sprites.h"
#include "machine/video.h"
#include "support/machine_fixture.h"

namespace tolvar::testing {
namespace {

class DrawingTest : public MachineTest {
 protected:
  DrawingTest()
  {
    // A font whose glyph g sets pixel (c, r) when (g + r + c) is odd, and a
    // Sheet whose pixel (x, y) is (x + 3y) % 251, with some zeros.
    for (int g = 0; g < 256; ++g) {
      for (int p = 0; p < 25; ++p) Font[25 * g + p] = g == 32 ? 0 : static_cast<std::uint8_t>((g + p / 5 + p % 5) % 2);
    }
    // Neighbouring pixels differ, both across and down, so a copy that is one pixel off shows.
    for (int i = 0; i < kScreenBytes; ++i) sheet_[i] = static_cast<std::uint8_t>((i % 320 + 3 * (i / 320)) % 251);
    Sheet = &sheet_;
    SetVideoMode(kGraphicsMode);
    // 200 marks a pixel as untouched. ChangedIn can't see a pixel drawn in that colour, so tests
    // that count have to draw in others.
    std::fill_n(ScreenMemory(), kScreenBytes, std::uint8_t{200});
  }
  // Sheet is a global pointer to a member of this fixture and would otherwise outlive it.
  ~DrawingTest() override { Sheet = nullptr; }

  std::uint8_t Pixel(int x, int y) { return ScreenMemory()[y * 320 + x]; }
  std::uint8_t SheetAt(int x, int y) { return sheet_[y * 320 + x]; }
  // Pixels changed from the fill, within a box.
  int ChangedIn(int x1, int y1, int x2, int y2)
  {
    int changed = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) changed += Pixel(x, y) != 200;
    return changed;
  }
  int ChangedAnywhere() { return ChangedIn(0, 0, 319, 199); }

  Picture sheet_{};
};

TEST_F(DrawingTest, DrawGlyphWritesAll25PixelsInInkOrPaper)
{
  DrawGlyph(10, 20, 'A', 1, 2);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c) EXPECT_EQ(Pixel(10 + c, 20 + r), ('A' + r + c) % 2 ? 1 : 2);
  // Exactly the 5 by 5 square, ink and paper together: the paper is painted and not left
  // transparent.
  EXPECT_EQ(ChangedAnywhere(), 25);
}

TEST_F(DrawingTest, DrawTextLeavesTheColumnBetweenGlyphsAlone)
{
  // Glyphs are 6 pixels apart: the first covers columns 61 to 65, the second 67 to 71, and column
  // 66 keeps the fill.
  DrawText(61, 101, "Hi", 17, 7);
  EXPECT_EQ(ChangedIn(61, 101, 65, 105), 25);
  EXPECT_EQ(ChangedIn(67, 101, 71, 105), 25);
  EXPECT_EQ(ChangedIn(66, 101, 66, 105), 0);
  EXPECT_EQ(ChangedAnywhere(), 50);
  DrawText(0, 0, "", 1, 2);
  EXPECT_EQ(ChangedAnywhere(), 50);
  DrawText(100, 0, " ", 1, 2);  // a space paints glyph 32, all paper
  EXPECT_EQ(ChangedIn(100, 0, 104, 4), 25);
  EXPECT_EQ(Pixel(102, 2), 2);
}

TEST_F(DrawingTest, EveryCodeIsDrawnWithItsOwnGlyph)
{
  for (int code = 0; code < 256; ++code) {
    // Drawn over the glyph before without clearing, which works because ink and paper together
    // cover the whole square.
    DrawGlyph(0, 0, static_cast<std::uint8_t>(code), 1, 0);
    for (int p = 0; p < 25; ++p) ASSERT_EQ(Pixel(p % 5, p / 5), Font[25 * code + p] ? 1 : 0) << code;
  }
}

TEST_F(DrawingTest, CursorBarIsFivePixels)
{
  DrawCursorBar(61, 105, 9);
  EXPECT_EQ(ChangedIn(61, 105, 65, 105), 5);
  EXPECT_EQ(ChangedAnywhere(), 5);
}

TEST_F(DrawingTest, RestoreCellCopiesTheCellFromTheSheet)
{
  // The first and the last cell and one between. Cell (40, 55) starts at x = 4 * 55 + 6 = 226, y =
  // 166 and ends in the playfield's corner (229, 169).
  for (const auto& [row, col] : {std::pair{1, 1}, std::pair{40, 55}, std::pair{20, 27}}) {
    RestoreCell(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col));
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        EXPECT_EQ(Pixel(4 * col + 6 + c, 4 * row + 6 + r), SheetAt(4 * (col - 1) + c, 4 * (row - 1) + r));
  }
  EXPECT_EQ(Pixel(10, 10), SheetAt(0, 0));
  EXPECT_EQ(Pixel(229, 169), SheetAt(219, 159));
}

TEST_F(DrawingTest, SaveAndRestoreGiveTheScreenBackAndTheBlockToTheHeap)
{
  // A varied picture in place of the even fill, so that a row or column put back in the wrong
  // place would be noticed.
  for (int i = 0; i < kScreenBytes; ++i) ScreenMemory()[i] = static_cast<std::uint8_t>(i * 13);
  const std::vector<std::uint8_t> before(ScreenMemory(), ScreenMemory() + kScreenBytes);
  const std::size_t blocks = M().Memory.BlocksInUse();
  std::uint8_t* block = nullptr;
  SaveRect(block, 99, 82, 42, 15);
  EXPECT_EQ(M().Memory.BlocksInUse(), blocks + 1);
  // 42 * 15 = 630, one byte a pixel, with nothing else in use on the heap.
  EXPECT_EQ(M().Memory.BytesInUse(), 630u);
  EXPECT_EQ(block[0], Pixel(99, 82));
  // Column 41 of row 14, the last byte of the block: 99 + 41 = 140 and 82 + 14 = 96.
  EXPECT_EQ(block[41 * 1 + 42 * 14], Pixel(140, 96));
  // Spoils the saved area, so that the restore has something to undo.
  CopySheetRect(99, 82, PauseBox.X1, PauseBox.Y1, PauseBox.X2, PauseBox.Y2, 0);
  RestoreRect(block, 99, 82, 42, 15);
  EXPECT_EQ(std::vector<std::uint8_t>(ScreenMemory(), ScreenMemory() + kScreenBytes), before);
  // RestoreRect also frees the block, so `block` must not be read after it.
  EXPECT_EQ(M().Memory.BlocksInUse(), blocks);
}

TEST_F(DrawingTest, CopySheetRectReplacesColourZero)
{
  // Sheet row 0 holds 0 at x = 0 and x = 251.
  CopySheetRect(10, 50, 0, 0, 4, 2, 6);
  EXPECT_EQ(Pixel(10, 50), 6);
  EXPECT_EQ(Pixel(11, 50), SheetAt(1, 0));
  EXPECT_EQ(Pixel(14, 52), SheetAt(4, 2));
  EXPECT_EQ(ChangedAnywhere(), 15);
  CopySheetRect(10, 60, 0, 0, 0, 0, 0);  // one pixel, exact
  EXPECT_EQ(Pixel(10, 60), 0);
  EXPECT_EQ(ChangedAnywhere(), 16);
  // A right edge before the left one, or a bottom above the top, draws nothing.
  CopySheetRect(10, 70, 5, 5, 4, 9, 6);  // empty
  CopySheetRect(10, 70, 5, 5, 9, 4, 6);
  EXPECT_EQ(ChangedAnywhere(), 16);
}

TEST_F(DrawingTest, DrawNumberDrawsOnlyItsDigits)
{
  // Whether a digit stands at (x, y). On the sheet the digits start at x = 221, 7 apart, in the
  // row `strip`; zeros must appear as colour 6.
  const auto digitAt = [&](int x, int y, int digit, int strip) {
    for (int r = 0; r < 9; ++r)
      for (int c = 0; c < 6; ++c) {
        const std::uint8_t s = SheetAt(221 + 7 * digit + c, strip + r);
        if (Pixel(x + c, y + r) != (s == 0 ? 6 : s)) return false;
      }
    return Pixel(x + 6, y) == 200;  // the seventh column is not written
  };
  // Numbers fill five places from the right, so a single 0 goes to x = 73 + 4 * 7 = 101. It
  // changes 6 * 9 = 54 pixels and leaves the places before it alone.
  DrawNumber(73, 186, 0, ScoreDigits);
  EXPECT_TRUE(digitAt(101, 186, 0, ScoreDigits));
  EXPECT_EQ(ChangedIn(73, 186, 100, 194), 0);
  EXPECT_EQ(ChangedAnywhere(), 54);

  DrawNumber(170, 150, 65'535, LengthDigits);
  const int digits[] = {6, 5, 5, 3, 5};
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(digitAt(170 + 7 * i, 150, digits[i], LengthDigits)) << i;
  // Four digits leave the first place, 200 to 206, untouched and run from 207 to 228.
  DrawNumber(200, 100, 2250, LevelDigits);
  EXPECT_TRUE(digitAt(207, 100, 2, LevelDigits));
  EXPECT_TRUE(digitAt(228, 100, 0, LevelDigits));
  EXPECT_EQ(ChangedIn(200, 100, 206, 108), 0);
}

TEST_F(DrawingTest, SpritesAreTransparentWhereZero)
{
  for (std::uint8_t dir = 1; dir <= 4; ++dir) {
    // Filled anew for each direction, or the pixels of the head before would show through the
    // transparent ones.
    std::fill_n(ScreenMemory(), kScreenBytes, std::uint8_t{200});
    DrawHead(20, 27, dir);
    int drawn = 0;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        const std::uint8_t s = HeadSprites[16 * (dir - 1) + 4 * r + c];
        // Cell (20, 27) starts at x = 4 * 27 + 6 = 114, y = 4 * 20 + 6 = 86. Each direction has
        // its own 16 bytes.
        EXPECT_EQ(Pixel(114 + c, 86 + r), s == 0 ? 200 : s);
        drawn += s != 0;
      }
    EXPECT_EQ(drawn, 14);
    EXPECT_EQ(ChangedAnywhere(), 14);
  }
  std::fill_n(ScreenMemory(), kScreenBytes, std::uint8_t{200});
  DrawBodySegment(1, 1);
  EXPECT_EQ(Pixel(10, 10), 200);
  EXPECT_EQ(Pixel(11, 10), 12);
  // 12 of the cell's 16 pixels are drawn; the corner checked above is one of the four that let the
  // background through.
  EXPECT_EQ(ChangedAnywhere(), 12);
}

}  // namespace
}  // namespace tolvar::testing
