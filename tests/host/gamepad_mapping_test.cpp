// Which key each controller button gives: the defaults a player guesses
// from the screens, the settings lines that change them (a table of lines
// against the mapping or the reason they are refused), and the table of
// the defaults that the help, the manual page and the README show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include "host/common/gamepad_mapping.h"
#include "keys/key_names.h"
#include "support/case_name.h"

namespace tolvar::testing {
namespace {

using enum GamepadButton;

// Checks the GamepadMapping from three sides: the keys it starts with, the settings that change
// it, and the text that shows its defaults to a player. Button names are tested both ways, since a
// settings key ends in one. Each settings case starts from a fresh default mapping and compares
// the whole mapping afterwards, so a change to another button shows up too. The defaults table is
// compared with a fixed text, then looked for row by row in the pages that repeat it.
Keystroke Char(char c) { return KeystrokeForCharacter(static_cast<std::uint8_t>(c)); }
Keystroke Named(NamedKey key) { return KeystrokeFor(key); }

TEST(GamepadDefaults, GiveTheScreensKeysAndNothingOnTheButtonsPressedByAccident)
{
  const GamepadMapping mapping = DefaultGamepadMapping();
  const std::pair<GamepadButton, std::optional<Keystroke>> expected[] = {
      {A, Char('S')},
      {B, Char('B')},
      {X, Named(NamedKey::Backspace)},
      {Y, Named(NamedKey::Enter)},
      {Back, Char('D')},
      {Guide, std::nullopt},
      {Start, Char('P')},
      {LeftStick, std::nullopt},
      {RightStick, std::nullopt},
      {LeftShoulder, Char('C')},
      {RightShoulder, Char('C')},
      {DPadUp, Named(NamedKey::Up)},
      {DPadDown, Named(NamedKey::Down)},
      {DPadLeft, Named(NamedKey::Left)},
      {DPadRight, Named(NamedKey::Right)},
      {LeftTrigger, std::nullopt},
      {RightTrigger, std::nullopt},
  };
  // Fails when a button is added to the enum and kGamepadButtons grows but no row is added here;
  // the loop below would not notice the gap.
  ASSERT_EQ(std::size(expected), static_cast<std::size_t>(kGamepadButtons));
  for (const auto& [button, key] : expected) {
    EXPECT_EQ(mapping.KeyOf(button), key) << NameOfGamepadButton(button);
  }
}

TEST(GamepadButtonNames, EachNamesItsButtonAndNoOtherNameDoes)
{
  // Relies on the buttons being numbered from 0 without gaps, up to kGamepadButtons - 1.
  for (int i = 0; i < kGamepadButtons; ++i) {
    const auto button = static_cast<GamepadButton>(i);
    // The round trip also shows that no two buttons share a name, for a shared one could lead back
    // to only one of them.
    EXPECT_EQ(GamepadButtonNamed(NameOfGamepadButton(button)), button) << i;
  }
  // Near misses: the match is exact, so capitals, an underscore, a missing hyphen or a trailing
  // space must not find a button.
  for (const char* name : {"", "A", "dpad", "left_shoulder", "leftshoulder", "start "}) {
    EXPECT_EQ(GamepadButtonNamed(name), std::nullopt) << name;
  }
}

// For any result but Taken, Button and Becomes are mere fillers that the test does not read.
// ProblemSays counts only for Bad.
struct SettingCase {
  const char* Name;
  const char* Key;
  const char* Value;
  GamepadSetting Expected;
  GamepadButton Button;              // Taken: the button set
  // Empty for a Taken line means that the button ends up with no key, as none asks for.
  std::optional<Keystroke> Becomes;  // Taken: to this key
  const char* ProblemSays;           // Bad: a part of the reason
};

void PrintTo(const SettingCase& c, std::ostream* out) { *out << c.Name; }

// The hyphen decides what is a gamepad key: gamepad alone is left to others, while gamepad- is
// refused for its missing button. The two bytes C3 A9 are é in UTF-8 and become 130, its code in
// code page 437. scan:59 gives a stroke with character code 0. The long value has 43 characters,
// of which the reason quotes 40 and then three dots.
const SettingCase kSettings[] = {
    {"ALetter", "gamepad-y", "C", GamepadSetting::Taken, Y, Char('C'), ""},
    {"ALowerCaseLetter", "gamepad-a", "s", GamepadSetting::Taken, A, Char('s'), ""},
    {"AKeysName", "gamepad-left-trigger", "Enter", GamepadSetting::Taken, LeftTrigger, Named(NamedKey::Enter), ""},
    {"Escape", "gamepad-guide", "Escape", GamepadSetting::Taken, Guide, Named(NamedKey::Escape), ""},
    {"AnArrowOnAButton", "gamepad-right-shoulder", "Up", GamepadSetting::Taken, RightShoulder, Named(NamedKey::Up), ""},
    {"ACharacterCode", "gamepad-x", "code:65", GamepadSetting::Taken, X, Char('A'), ""},
    {"AScanCode", "gamepad-dpad-up", "scan:59", GamepadSetting::Taken, DPadUp, Keystroke{0, 59}, ""},
    {"ACharacterBeyondAscii", "gamepad-b", "\xC3\xA9", GamepadSetting::Taken, B, Keystroke{130, 0}, ""},
    {"NoneTakesTheKeyAway", "gamepad-back", "none", GamepadSetting::Taken, Back, std::nullopt, ""},
    {"AnotherKeyIsNoGamepadKey", "fullscreen", "yes", GamepadSetting::NotAGamepadKey, A, {}, ""},
    {"TheWordAloneIsNoGamepadKey", "gamepad", "S", GamepadSetting::NotAGamepadKey, A, {}, ""},
    {"AnUnknownButton",
     "gamepad-z",
     "S",
     GamepadSetting::Bad,
     A,
     {},
     "'gamepad-z' names no button; the buttons are a, b"},
    {"AButtonInCapitals", "gamepad-A", "S", GamepadSetting::Bad, A, {}, "names no button"},
    {"NoButton", "gamepad-", "S", GamepadSetting::Bad, A, {}, "names no button"},
    {"AnUnknownKey", "gamepad-a", "Jump", GamepadSetting::Bad, A, {}, "gamepad-a is a key as tolvar-run's scripts"},
    {"TwoKeys", "gamepad-a", "S B", GamepadSetting::Bad, A, {}, "not 'S B'"},
    {"NoKey", "gamepad-start", "", GamepadSetting::Bad, Start, {}, "or none, not ''"},
    {"ACodeOutOfRange", "gamepad-a", "code:256", GamepadSetting::Bad, A, {}, "not 'code:256'"},
    {"ALongValueIsCut",
     "gamepad-a",
     "0123456789012345678901234567890123456789xyz",
     GamepadSetting::Bad,
     A,
     {},
     "not '0123456789012345678901234567890123456789...'"},
};

class GamepadSettingTest : public ::testing::TestWithParam<SettingCase> {};

TEST_P(GamepadSettingTest, SetsItsButtonOrSaysWhyNot)
{
  const SettingCase& c = GetParam();
  GamepadMapping mapping = DefaultGamepadMapping();
  std::string problem;
  EXPECT_EQ(SetGamepadSetting(mapping, c.Key, c.Value, problem), c.Expected);
  // Built from the defaults with at most the one button changed, so the comparison covers all the
  // other buttons as well.
  GamepadMapping expected = DefaultGamepadMapping();
  if (c.Expected == GamepadSetting::Taken) expected.KeyOf(c.Button) = c.Becomes;
  // A refused line changes nothing.
  EXPECT_EQ(mapping, expected);
  if (c.Expected == GamepadSetting::Bad) {
    EXPECT_NE(problem.find(c.ProblemSays), std::string::npos) << problem;
  } else {
    // A line that is taken, or that is no gamepad key at all, must leave the reason empty.
    EXPECT_EQ(problem, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, GamepadSettingTest, ::testing::ValuesIn(kSettings), CaseName());

// The columns are as wide as their longest entry plus two spaces: LB, RB (shoulders) has 18
// characters, so the keys start after 20. Both shoulders share a row, and buttons without a key,
// such as Guide, have none.
const char* const kDefaultsTable =
    "d-pad, left stick   arrows     steer\n"
    "A (bottom)          S          play (at the menu)\n"
    "B (right)           B          the best scores (at the menu)\n"
    "LB, RB (shoulders)  C          the information (at the menu)\n"
    "Back (Select)       D          leave the game (at the menu)\n"
    "Start               P          pause, and go on\n"
    "Y (top)             Enter      end the name, as typed so far (or empty)\n"
    "X (left)            Backspace  take the name's last letter off\n";

TEST(GamepadDefaultsTable, ShowsEveryDefaultKeyInColumns)
{
  EXPECT_EQ(GamepadDefaultsTable(""), kDefaultsTable);
  const std::string indented = GamepadDefaultsTable("  ");
  // Looks into the second row too, to see that the indent goes before each line and not only
  // before the first.
  EXPECT_TRUE(indented.starts_with("  d-pad, left stick   arrows     steer\n  A (bottom) ")) << indented;
  // Every key the defaults give is in it.
  for (const GamepadDefault& row : GamepadDefaults()) {
    // A default whose Shown is empty is not looked for in the table.
    if (!row.Shown.empty()) {
      EXPECT_NE(indented.find(row.Key), std::string::npos) << row.Key;
    }
  }
}

// Returns the file's bytes unchanged, or an empty string when it cannot be opened; the caller must
// check for that. TOLVAR_SOURCE_DIR has to come from the build.
std::string SourceText(const char* path)
{
  std::ifstream file(std::filesystem::path(TOLVAR_SOURCE_DIR) / path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// The README and the manual page show the table as the help does, each
// line as it is there after the page's indent.
TEST(GamepadDefaultsTable, IsTheOneTheReadmeAndTheManualPageShow)
{
  for (const char* path : {"README.md", "packaging/man/tolvar.6.in"}) {
    const std::string text = SourceText(path);
    // Without this, an unreadable page would report every row as lacking. The assertion leaves the
    // test, so a page after it is not checked.
    ASSERT_FALSE(text.empty()) << path;
    std::istringstream rows(GamepadDefaultsTable(""));
    for (std::string row; std::getline(rows, row);) {
      // getline drops the line's end, and adding it back demands that the row ends its line in the
      // page, with no trailing spaces or carriage return. Whatever stands before the row, such as
      // an indent, is ignored.
      EXPECT_NE(text.find(row + "\n"), std::string::npos) << path << " lacks the row: " << row;
    }
  }
}

}  // namespace
}  // namespace tolvar::testing
