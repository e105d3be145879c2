/*
 * Runs the text field on keys queued beforehand and checks both the text it returns and the pixels
 * it leaves. Each test fills the feeder first and then calls Edit, which ends at Enter or when the
 * keys run out. ScreenBefore(i) is the screen as key i, counted from 0, was about to be taken, so
 * the effect of a key is seen in the screen before the next one. Cells are 5 by 5 pixels and 6
 * apart, with the cursor bar in the bottom row.
 */
#include <gtest/gtest.h>

#include "datafile/resident.h"
#include "display/drawing.h"
#include "display/text_entry.h"
#include "keys/key_names.h"
#include "machine/keyboard.h"
#include "machine/video.h"
#include "support/key_feeder.h"
#include "support/machine_fixture.h"

namespace tolvar::testing {
namespace {

constexpr std::uint16_t kX = 61;
constexpr std::uint16_t kY = 110;
constexpr std::uint8_t kInk = 14;
constexpr std::uint8_t kPaper = 7;

class EditTextTest : public MachineTest {
 protected:
  EditTextTest()
  {
    // Glyph g: its top row is the bits of g, the rest alternates; glyph 32 clear.
    for (int g = 0; g < 256; ++g) {
      for (int p = 0; p < 25; ++p) {
        const int r = p / 5, c = p % 5;
        // Five pixels show the low five bits of g, lowest at the left. 'A' (65) has the top row 1
        // 0 0 0 0 and below it 0 1 0 1 0, so neighbouring codes differ in every row.
        Font[25 * g + p] = g == 32 ? 0 : static_cast<std::uint8_t>(r == 0 ? (g >> c) & 1 : (r + c + g) % 2);
      }
    }
    SetVideoMode(kGraphicsMode);
    // 200 is neither ink nor paper, so a pixel that still holds it has not been drawn in either.
    // The fill follows the mode change, so that what the change leaves on the screen does not
    // matter.
    std::fill_n(ScreenMemory(), kScreenBytes, std::uint8_t{200});
    SetCtrlBreakCheck(false);  // as while the program runs
    feeder_.Attach(Host());
  }

  // Runs the field on the keys given so far; false when the run was asked
  // to quit because the keys ran out first.
  bool Edit(std::uint8_t maxLength = 25)
  {
    try {
      EditText(kX, kY, text_, maxLength, kInk, kPaper);
      return true;
    } catch (const QuitRequested&) {
      // text_ keeps what was typed before the keys ran out.
      return false;
    }
  }

  void Key(NamedKey key) { feeder_.Add(KeystrokeFor(key)); }
  std::string Screen() const { return std::string(reinterpret_cast<const char*>(ScreenMemory()), kScreenBytes); }

  // What cell k of `screen` shows: a glyph in ink on paper, and the bar row.
  static bool CellShowsGlyph(const std::string& screen, int k, std::uint8_t g)
  {
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) {
        // Without the cast, a colour above 127 would come out negative where char is signed.
        const auto pixel = static_cast<std::uint8_t>(screen[(kY + r) * 320 + kX + 6 * k + c]);
        if (pixel != (Font[25 * g + 5 * r + c] ? kInk : kPaper)) return false;
      }
    return true;
  }
  static bool CellShowsBar(const std::string& screen, int k, std::uint8_t colour)
  {
    // Looks at the bottom row only; the four rows above may hold anything.
    for (int c = 0; c < 5; ++c) {
      if (static_cast<std::uint8_t>(screen[(kY + 4) * 320 + kX + 6 * k + c]) != colour) return false;
    }
    return true;
  }
  static bool CellUntouched(const std::string& screen, int k)
  {
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c)
        if (static_cast<std::uint8_t>(screen[(kY + r) * 320 + kX + 6 * k + c]) != 200) return false;
    return true;
  }

  KeyFeeder feeder_;
  // Not empty at the start, so a field that kept its old contents would be noticed.
  String255 text_ = String255::From("left over");
};

TEST_F(EditTextTest, EnterFirstGivesAnEmptyTextAndRemovesTheBar)
{
  Key(NamedKey::Enter);
  ASSERT_TRUE(Edit());
  EXPECT_EQ(text_.Str(), "");
  EXPECT_TRUE(CellShowsBar(feeder_.ScreenBefore(0), 0, kCursorColour));
  EXPECT_TRUE(CellShowsBar(Screen(), 0, kCursorRemovedColour));
  std::string expected(kScreenBytes, static_cast<char>(200));
  // Row 114, columns 61 to 65: the removed bar is painted over in its own colour, not put back to
  // the 200 that was there.
  for (int c = 0; c < 5; ++c) expected[(kY + 4) * 320 + kX + c] = static_cast<char>(kCursorRemovedColour);
  EXPECT_EQ(Screen(), expected);  // nothing else is drawn
}

TEST_F(EditTextTest, TwentyFiveCharactersFillTheFieldAndMoreAreIgnored)
{
  feeder_.AddText("ABCDEFGHIJKLMNOPQRSTUVWXYZ!");
  Key(NamedKey::Enter);
  ASSERT_TRUE(Edit());
  EXPECT_EQ(text_.Str(), "ABCDEFGHIJKLMNOPQRSTUVWXY");
  for (int k = 0; k < 25; ++k) EXPECT_TRUE(CellShowsGlyph(Screen(), k, static_cast<std::uint8_t>('A' + k))) << k;
  EXPECT_TRUE(CellUntouched(Screen(), 25));  // no bar after a full field
  // Key 25 is the Z, so this screen has just the 25 letters; Z, the exclamation mark and Enter add
  // nothing to it.
  EXPECT_EQ(feeder_.ScreenBefore(25), Screen());
}

TEST_F(EditTextTest, BackspaceFromAFullField)
{
  feeder_.AddText("ABCDEFGHIJKLMNOPQRSTUVWXY");
  Key(NamedKey::Backspace);
  Key(NamedKey::Enter);
  ASSERT_TRUE(Edit());
  // Keys 0 to 24 are the letters, 25 is Backspace and 26 is Enter, so this is the screen Backspace
  // left. The offset 144 below is 6 * 24, the start of the last cell.
  const std::string& afterBackspace = feeder_.ScreenBefore(26);
  // Cell 24 holds the space glyph with the bar; cell 25 is never touched.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 5; ++c)
      EXPECT_EQ(static_cast<std::uint8_t>(afterBackspace[(kY + r) * 320 + kX + 144 + c]), kPaper);
  EXPECT_TRUE(CellShowsBar(afterBackspace, 24, kCursorColour));
  EXPECT_TRUE(CellUntouched(afterBackspace, 25));
  EXPECT_TRUE(CellShowsBar(Screen(), 24, kCursorRemovedColour));
  EXPECT_EQ(text_.Str(), "ABCDEFGHIJKLMNOPQRSTUVWX");
}

TEST_F(EditTextTest, BackspaceAfterThreeCharactersAndATypedReplacement)
{
  feeder_.AddText("abc");
  Key(NamedKey::Backspace);
  feeder_.AddText("x");
  Key(NamedKey::Enter);
  ASSERT_TRUE(Edit());
  // Key 3 is Backspace and key 4 the x: the bar has gone back from cell 3 to cell 2, where the c
  // was.
  const std::string& afterBackspace = feeder_.ScreenBefore(4);
  EXPECT_TRUE(CellShowsGlyph(afterBackspace, 0, 'a'));
  EXPECT_TRUE(CellShowsGlyph(afterBackspace, 1, 'b'));
  EXPECT_TRUE(CellShowsBar(afterBackspace, 2, kCursorColour));
  EXPECT_TRUE(CellShowsGlyph(afterBackspace, 3, kSpaceCharacter));  // the old bar's cell repainted
  EXPECT_TRUE(CellUntouched(afterBackspace, 4));
  EXPECT_EQ(text_.Str(), "abx");
  EXPECT_TRUE(CellShowsGlyph(Screen(), 2, 'x'));
}

TEST_F(EditTextTest, KeysThatDoNothing)
{
  feeder_.AddText("q");
  for (NamedKey key :
       {NamedKey::Left, NamedKey::Right, NamedKey::Up, NamedKey::Down, NamedKey::Delete, NamedKey::Home, NamedKey::End,
        NamedKey::Insert, NamedKey::F1, NamedKey::F10, NamedKey::Tab, NamedKey::Escape, NamedKey::CtrlBreak}) {
    Key(key);
  }
  // Control codes given as plain characters; 8 and 13, Backspace and Enter, are left out because
  // the field acts on them.
  for (std::uint8_t code : {1, 7, 9, 12, 14, 27, 31}) feeder_.Add({code, 0});
  Key(NamedKey::Enter);
  ASSERT_TRUE(Edit());
  EXPECT_EQ(text_.Str(), "q");
  // Screen 1 is the one after the q was drawn, and every later one must equal it, up to the screen
  // before Enter.
  for (std::size_t i = 2; i < feeder_.Typed(); ++i) EXPECT_EQ(feeder_.ScreenBefore(i), feeder_.ScreenBefore(1)) << i;
}

TEST_F(EditTextTest, BackspaceOnAnEmptyFieldChangesNothing)
{
  Key(NamedKey::Backspace);
  Key(NamedKey::Enter);
  ASSERT_TRUE(Edit());
  EXPECT_EQ(feeder_.ScreenBefore(1), feeder_.ScreenBefore(0));
  EXPECT_EQ(text_.Str(), "");
}

TEST_F(EditTextTest, EveryCharacterCodeIsDrawnWithItsOwnGlyph)
{
  // Steps of 25 try nine codes, from 32 to 232. The screen is filled afresh for each, so that a
  // glyph from the pass before cannot satisfy the check.
  for (int code = 32; code < 256; code += 25) {
    std::fill_n(ScreenMemory(), kScreenBytes, std::uint8_t{200});
    feeder_.Add({static_cast<std::uint8_t>(code), 0});
    Key(NamedKey::Enter);
    ASSERT_TRUE(Edit());
    EXPECT_TRUE(CellShowsGlyph(Screen(), 0, static_cast<std::uint8_t>(code))) << code;
    EXPECT_EQ(text_.Length, 1);
    EXPECT_EQ(text_.Chars[0], code);
  }
}

TEST_F(EditTextTest, AShortFieldAndTheTextSoFarWhenTheRunEnds)
{
  feeder_.AddText("Zo\x89");
  EXPECT_FALSE(Edit());  // keys ran out: the host asked to quit
  EXPECT_EQ(text_.Str(), "Zo\x89");
  feeder_.AddText("abcd");
  Key(NamedKey::Enter);
  // The text of the run before is discarded, and with room for three characters the d is ignored.
  ASSERT_TRUE(Edit(3));
  EXPECT_EQ(text_.Str(), "abc");
}

}  // namespace
}  // namespace tolvar::testing
