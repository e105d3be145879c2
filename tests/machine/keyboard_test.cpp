/*
 * Presses keys on the fixture's machine and reads them back through ReadKeyCode, KeyWaiting and
 * WaitAnyKey. Input can wait in two places: the ring of keystrokes, and the scan code held back
 * after an extended key's zero. Ctrl-Break is a plain code in the ring while the check is off;
 * with the check on it is marked when pressed and ends the program at the next read or console
 * write.
 */
#include <gtest/gtest.h>

#include "keys/key_names.h"
#include "machine/keyboard.h"
#include "support/machine_fixture.h"

namespace tolvar::testing {
namespace {

class KeyboardTest : public MachineTest {
 protected:
  void Press(NamedKey key) { M().PressKey(KeystrokeFor(key)); }
  void Type(char c) { M().PressKey(KeystrokeForCharacter(static_cast<std::uint8_t>(c))); }
};

TEST_F(KeyboardTest, TheBufferHoldsFifteenKeystrokesAndDropsTheRest)
{
  for (char c = 'a'; c <= 'q'; ++c) Type(c);  // 17 keystrokes
  // The last two, 'p' and 'q', found the buffer full.
  EXPECT_EQ(KeystrokesWaiting(M().Keyboard), 15);
  std::string read;
  while (KeyWaiting()) read += static_cast<char>(ReadKeyCode());
  EXPECT_EQ(read, "abcdefghijklmno");
}

TEST_F(KeyboardTest, TheBufferCountsAndKeepsItsOrderAcrossTheEndOfItsRing)
{
  // Ten keystrokes in and out leave the ring's start at slot 10: the next
  // ones run past its last slot to its first.
  for (char c = 'a'; c < 'a' + 10; ++c) Type(c);
  while (KeyWaiting()) ReadKeyCode();
  for (char c = 'A'; c < 'A' + 12; ++c) Type(c);
  EXPECT_EQ(KeystrokesWaiting(M().Keyboard), 12);
  EXPECT_EQ(M().KeystrokesWaiting(), 12);  // as the hosts and the players see it
  // Full at fifteen there too.
  for (char c = 'M'; c <= 'Q'; ++c) Type(c);
  // 12 + 5 makes 17 again: 'P' and 'Q' are dropped, and what was already waiting is not
  // overwritten.
  EXPECT_EQ(KeystrokesWaiting(M().Keyboard), 15);
  std::string read;
  while (KeyWaiting()) read += static_cast<char>(ReadKeyCode());
  EXPECT_EQ(read, "ABCDEFGHIJKLMNO");
}

TEST_F(KeyboardTest, AnExtendedKeyComesAsZeroThenItsScanCode)
{
  Press(NamedKey::Left);
  EXPECT_EQ(ReadKeyCode(), 0);
  // The first read took the whole keystroke out of the ring, so the scan code is held outside it.
  EXPECT_TRUE(KeyboardBufferEmpty(M().Keyboard));
  EXPECT_TRUE(KeyWaiting());  // the held scan code counts
  const MachineTime before = Now();
  EXPECT_EQ(ReadKeyCode(), kScanLeft);
  EXPECT_EQ(Now(), before);  // without waiting
  EXPECT_FALSE(KeyWaiting());
}

TEST_F(KeyboardTest, WaitAnyKeyTakesAnExtendedKeyWhole)
{
  Press(NamedKey::F7);
  WaitAnyKey();
  // Had only the zero been taken, the held scan code would still count as a key.
  EXPECT_FALSE(KeyWaiting());
}

TEST_F(KeyboardTest, WaitAnyKeyLeavesAHeldScanCodeAlone)
{
  Press(NamedKey::Up);
  Type('x');
  EXPECT_EQ(ReadKeyCode(), 0);
  WaitAnyKey();  // takes the 'x'
  EXPECT_TRUE(KeyWaiting());
  EXPECT_EQ(ReadKeyCode(), kScanUp);
}

TEST_F(KeyboardTest, ReadKeyCodeWaitsForAKeyTypedLater)
{
  // Set up before the read, since the read does not return until a key comes; machine time moves
  // on to the key's moment.
  Host().At(MsToNs(1500), [](MachineLink& link) { link.PressKey(KeystrokeForCharacter('s')); });
  EXPECT_EQ(ReadKeyCode(), 's');
  EXPECT_EQ(Now(), MsToNs(1500));
}

TEST_F(KeyboardTest, CtrlBreakWithTheCheckOffIsCodeThree)
{
  SetCtrlBreakCheck(false);
  Press(NamedKey::CtrlBreak);
  Type('d');
  EXPECT_EQ(ReadKeyCode(), kCtrlBreakCode);
  EXPECT_EQ(ReadKeyCode(), 'd');
}

TEST_F(KeyboardTest, CtrlBreakWithTheCheckOnStopsAtTheNextReadWithACaret)
{
  Type('a');
  Press(NamedKey::CtrlBreak);
  EXPECT_TRUE(KeyWaiting());  // KeyWaiting does not notice the break
  try {
    ReadKeyCode();
    FAIL() << "the read should have ended the program";
  } catch (const ProgramEnded& ended) {
    EXPECT_EQ(ended.Status, 255);
  }
  EXPECT_EQ(Host().ConsoleText(), "^C\r\n");
  // The 'a' typed before the break is thrown away with it.
  EXPECT_TRUE(KeyboardBufferEmpty(M().Keyboard));
}

TEST_F(KeyboardTest, CtrlBreakWithTheCheckOnStopsAtTheNextConsoleWrite)
{
  Press(NamedKey::CtrlBreak);
  // The break is noticed before any of the text is written, so the console shows the caret line
  // alone.
  EXPECT_THROW(WriteLine("never shown"), ProgramEnded);
  EXPECT_EQ(Host().ConsoleText(), "^C\r\n");
}

TEST_F(KeyboardTest, ABreakMarkedWhileTheCheckWasOnIsNoticedAfterItIsOff)
{
  // The mark is made here, at the press; switching the check off afterwards does not take it back.
  Press(NamedKey::CtrlBreak);
  SetCtrlBreakCheck(false);
  EXPECT_THROW(ReadKeyCode(), ProgramEnded);
  EXPECT_EQ(Host().ConsoleText(), "^C\r\n");
}

}  // namespace
}  // namespace tolvar::testing
