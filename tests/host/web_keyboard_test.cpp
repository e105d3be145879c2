// The page's key and text events against the BIOS keystrokes they must
// give, written out from the PC's scan-code table; the browser's names of
// keys (KeyboardEvent.code) and the characters that the player's layout
// types (KeyboardEvent.key). Natively built: the web host's keyboard needs
// no browser.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host/web/web_keyboard.h"
#include "machine/keyboard.h"
#include "support/case_name.h"
#include "support/machine_fixture.h"

namespace tolvar::testing {
namespace {

PageEvent KeyEvent(PageEventKind kind, const char* code, const char* text = "", std::int32_t modifiers = 0,
                   bool repeat = false)
{
  PageEvent event;
  event.Kind = kind;
  event.Modifiers = modifiers;
  event.Repeat = repeat ? 1 : 0;
  std::strncpy(event.Code, code, sizeof event.Code - 1);
  std::strncpy(event.Text, text, sizeof event.Text - 1);
  return event;
}

std::vector<Keystroke> Taken(Machine& machine)
{
  std::vector<Keystroke> strokes;
  while (const std::optional<Keystroke> stroke = PopKeystroke(machine.Keyboard)) strokes.push_back(*stroke);
  return strokes;
}

std::string Show(const std::vector<Keystroke>& strokes)
{
  std::string text;
  for (const Keystroke& k : strokes) text += std::to_string(k.Code) + "/" + std::to_string(k.Scan) + " ";
  return text.empty() ? "nothing" : text;
}

struct KeyCase {
  const char* Name;
  const char* Code;
  const char* Text;
  std::int32_t Modifiers;
  std::vector<Keystroke> Expected;
};
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.Name; }

class WebKeyboardKeys : public MachineTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WebKeyboardKeys, GiveTheBiosKeystrokes)
{
  const KeyCase& c = GetParam();
  WebKeyboard keyboard;
  keyboard.KeyDown(KeyEvent(PageEventKind::KeyDown, c.Code, c.Text, c.Modifiers), Now(), M());
  EXPECT_EQ(Show(Taken(M())), Show(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(
    Page, WebKeyboardKeys,
    ::testing::Values(
        KeyCase{"LetterA", "KeyA", "a", 0, {{'a', 0x1E}}},
        KeyCase{"ShiftedLetterA", "KeyA", "A", kPageShift, {{'A', 0x1E}}},
        // An AZERTY keyboard's A is where a US keyboard has Q: its scan code.
        KeyCase{"AzertyA", "KeyQ", "a", 0, {{'a', 0x10}}},
        // A French keyboard's 2 types é: code page 437's 130.
        KeyCase{"FrenchEAcute", "Digit2", "\xC3\xA9", 0, {{130, 0x03}}},
        KeyCase{"LetterP", "KeyP", "p", 0, {{'p', 0x19}}}, KeyCase{"ArrowUp", "ArrowUp", "", 0, {{0, 72}}},
        KeyCase{"ArrowLeft", "ArrowLeft", "", 0, {{0, 75}}}, KeyCase{"ArrowRight", "ArrowRight", "", 0, {{0, 77}}},
        KeyCase{"ArrowDown", "ArrowDown", "", 0, {{0, 80}}},
        KeyCase{"KeypadUpWithoutNumLock", "Numpad8", "", 0, {{0, 72}}},
        KeyCase{"KeypadEightWithNumLock", "Numpad8", "8", kPageNumLock, {{'8', 0x48}}},
        KeyCase{"Enter", "Enter", "", 0, {{13, 0x1C}}}, KeyCase{"Backspace", "Backspace", "", 0, {{8, 0x0E}}},
        KeyCase{"Escape", "Escape", "", 0, {{27, 0x01}}}, KeyCase{"Space", "Space", " ", 0, {{' ', 0x39}}},
        KeyCase{"CtrlA", "KeyA", "a", kPageCtrl, {{1, 0x1E}}},
        // The Ctrl keys the page hands over: Ctrl+C as the PC gives it,
        // and Pause with Ctrl as Ctrl-Break.
        KeyCase{"CtrlC", "KeyC", "c", kPageCtrl, {{3, 0x2E}}}, KeyCase{"CtrlZ", "KeyZ", "z", kPageCtrl, {{26, 0x2C}}},
        KeyCase{"CtrlPauseIsCtrlBreak", "Pause", "", kPageCtrl, {{0, 0}}},
        KeyCase{"CtrlShiftPauseIsCtrlBreak", "Pause", "", kPageCtrl | kPageShift, {{0, 0}}},
        // A character without a key of its own (an input method's, a
        // test driver's): typed, with no scan code.
        KeyCase{"CharacterWithoutKey", "", "\xC3\xA9", 0, {{130, 0}}},
        KeyCase{"ShiftAlone", "ShiftLeft", "", kPageShift, {}},
        // A dead key types nothing itself: its character comes later.
        KeyCase{"DeadKey", "BracketLeft", "", 0, {}},
        KeyCase{"CharacterNotInCodePage437", "KeyE", "\xE2\x82\xAC", 0, {}}),
    CaseName());

class WebKeyboardTest : public MachineTest {};

TEST_F(WebKeyboardTest, TextFromATextFieldIsTypedCharacterByCharacter)
{
  WebKeyboard keyboard;
  EXPECT_TRUE(keyboard.Text(KeyEvent(PageEventKind::Text, "", "Zo\xC3\xA9"), M()));
  EXPECT_EQ(Show(Taken(M())), Show({{'Z', 0x2C}, {'o', 0x18}, {130, 0}}));
}

TEST_F(WebKeyboardTest, TheBrowsersOwnRepeatIsIgnored)
{
  WebKeyboard keyboard;
  keyboard.KeyDown(KeyEvent(PageEventKind::KeyDown, "ArrowUp"), Now(), M());
  keyboard.KeyDown(KeyEvent(PageEventKind::KeyDown, "ArrowUp", "", 0, true), Now(), M());
  EXPECT_EQ(Taken(M()).size(), 1u);
}

TEST_F(WebKeyboardTest, AHeldKeyRepeatsAtTheTypematicRateUntilReleased)
{
  WebKeyboard keyboard;
  keyboard.KeyDown(KeyEvent(PageEventKind::KeyDown, "ArrowLeft"), 0, M());
  // 500 ms, then 10.9 a second: repeats 0 to 10 by 1.5 s.
  EXPECT_TRUE(keyboard.DeliverRepeats(MsToNs(1500), M()));
  EXPECT_EQ(Taken(M()).size(), 1u + 11u);
  keyboard.KeyUp(KeyEvent(PageEventKind::KeyUp, "ArrowLeft"));
  EXPECT_FALSE(keyboard.DeliverRepeats(MsToNs(3000), M()));
  EXPECT_EQ(keyboard.NextRepeat(), kForever);
}

TEST_F(WebKeyboardTest, AnotherKeyOrALostFocusEndsTheRepeat)
{
  WebKeyboard keyboard;
  keyboard.KeyDown(KeyEvent(PageEventKind::KeyDown, "ArrowLeft"), 0, M());
  keyboard.KeyDown(KeyEvent(PageEventKind::KeyDown, "KeyP", "p"), MsToNs(100), M());
  Taken(M());
  // The second key repeats; releasing the first changes nothing.
  keyboard.KeyUp(KeyEvent(PageEventKind::KeyUp, "ArrowLeft"));
  EXPECT_TRUE(keyboard.DeliverRepeats(MsToNs(650), M()));  // its first repeat, 500 ms after it
  EXPECT_EQ(Show(Taken(M())), Show({{'p', 0x19}}));
  keyboard.FocusLost();
  EXPECT_EQ(keyboard.NextRepeat(), kForever);
}

}  // namespace
}  // namespace tolvar::testing
