// The hosts' own lettering: every printable character of ASCII has a glyph
// of its own, drawn where a line laid out on the picture puts it: in the
// middle, cut at the picture's width, anything else shown as '?'.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "host/common/host_lettering.h"
#include "machine/video.h"

namespace tolvar::testing {
namespace {

std::vector<std::uint8_t> Rows(char32_t character)
{
  const HostGlyph& glyph = HostGlyphOf(character);
  return {std::begin(glyph), std::end(glyph)};
}

int InkIn(const HostLine& line)
{
  int ink = 0;
  for (const bool pixel : line.Ink) ink += pixel ? 1 : 0;
  return ink;
}

TEST(HostLettering, EveryPrintableCharacterHasAGlyphOfItsOwn)
{
  std::set<std::vector<std::uint8_t>> seen;
  for (char32_t c = U' '; c <= U'~'; ++c) {
    const std::vector<std::uint8_t> rows = Rows(c);
    EXPECT_TRUE(seen.insert(rows).second) << "the glyph of '" << static_cast<char>(c) << "' is another's";
    // Ink only in the glyph's five columns; only the space has none.
    int ink = 0;
    for (const std::uint8_t row : rows) {
      EXPECT_EQ(row >> kHostGlyphWidth, 0) << static_cast<char>(c);
      ink += std::popcount(row);
    }
    EXPECT_EQ(ink == 0, c == U' ') << static_cast<char>(c);
  }
  // Only the descenders reach the last row.
  for (const char32_t c : std::u32string(U"ABCHMWXZabcdehkmnowxz0189!?.")) EXPECT_EQ(Rows(c).back(), 0);
  for (const char32_t c : std::u32string(U"gjpqy,;")) EXPECT_NE(Rows(c).back(), 0);
}

TEST(HostLettering, ALineLiesInTheMiddleOfThePicture)
{
  const HostLine line = LayOutHostLine(kGoOnLine);
  EXPECT_EQ(line.Band.X, 0);
  EXPECT_EQ(line.Band.Width, kScreenWidth);
  EXPECT_EQ(line.Band.Height, kHostGlyphHeight + 2 * kHostLinePadding);
  EXPECT_EQ(line.Band.Y, (kScreenHeight - line.Band.Height) / 2);
  int left = kScreenWidth;
  int right = -1;
  int top = kScreenHeight;
  for (int y = line.Band.Y; y < line.Band.Y + line.Band.Height; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (!line.InkAt(x, y)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
    }
  }
  // "Press a key to go on": 20 glyphs of 6 pixels, less the last one's gap,
  // from the P's stem to the n's.
  EXPECT_EQ(right - left + 1, 20 * kHostGlyphAdvance - 1);
  EXPECT_LE(std::abs(left - (kScreenWidth - 1 - right)), 1);
  EXPECT_EQ(top, line.Band.Y + kHostLinePadding);
}

TEST(HostLettering, ALineAtTheBottomLiesInTheLastRowsWithTheSameInk)
{
  const HostLine middle = LayOutHostLine(kGoOnLine);
  const HostLine bottom = LayOutHostLine(kGoOnLine, HostLinePlace::Bottom);
  EXPECT_EQ(bottom.Band.X, 0);
  EXPECT_EQ(bottom.Band.Width, kScreenWidth);
  EXPECT_EQ(bottom.Band.Height, kHostGlyphHeight + 2 * kHostLinePadding);
  EXPECT_EQ(bottom.Band.Y + bottom.Band.Height, kScreenHeight);
  EXPECT_EQ(bottom.Ink, middle.Ink) << "the band's ink, row by row, is the same wherever it lies";
}

TEST(HostLettering, ALongLineIsCutAndOtherCharactersShowAsQuestionMarks)
{
  const int fits = kScreenWidth / kHostGlyphAdvance;
  const HostLine cut = LayOutHostLine(std::string(fits + 10, 'H'));
  EXPECT_EQ(InkIn(cut), fits * InkIn(LayOutHostLine("H")));
  // é (two bytes), 語 (three), 🐍 (four), and a stray continuation byte.
  for (const std::string& text :
       {std::string("\xc3\xa9"), std::string("\xe8\xaa\x9e"), std::string("\xf0\x9f\x90\x8d"), std::string("\x80")}) {
    const HostLine line = LayOutHostLine(text);
    EXPECT_EQ(line.Ink, LayOutHostLine("?").Ink) << ::testing::PrintToString(text);
  }
  EXPECT_EQ(InkIn(LayOutHostLine("\xc3\xa9"
                                 "a")),
            InkIn(LayOutHostLine("?a")));
  EXPECT_EQ(InkIn(LayOutHostLine("")), 0);
}

}  // namespace
}  // namespace tolvar::testing
