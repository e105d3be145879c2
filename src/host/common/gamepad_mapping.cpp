/*
 * Holds the table of default keys and what is built from it: the mapping the hosts start with and
 * the help's text. Settings lines then change a mapping one button at a time through
 * SetGamepadSetting, which finds the button by name and reads the key with the same
 * ParseKeyArgument as the defaults. A new default therefore needs only a row in the table to reach
 * both the mapping and, if it has a shown name, the help.
 */
#include "host/common/gamepad_mapping.h"

#include <algorithm>
#include <vector>

#include "files/shown_text.h"
#include "host/common/key_argument.h"

namespace tolvar {

namespace {

using enum GamepadButton;

// Indexed by the enum's value and searched back into it, so the order must match GamepadButton. A
// name left out would still compile, shift those after it and leave the last one empty.
constexpr std::array<std::string_view, kGamepadButtons> kButtonNames = {
    "a",
    "b",
    "x",
    "y",
    "back",
    "guide",
    "start",
    "left-stick",
    "right-stick",
    "left-shoulder",
    "right-shoulder",
    "dpad-up",
    "dpad-down",
    "dpad-left",
    "dpad-right",
    "left-trigger",
    "right-trigger",
};

// Named arrays, because a row's Buttons is only a span and needs storage that outlives it.
constexpr GamepadButton kA[] = {A};
constexpr GamepadButton kB[] = {B};
constexpr GamepadButton kX[] = {X};
constexpr GamepadButton kY[] = {Y};
constexpr GamepadButton kShoulders[] = {LeftShoulder, RightShoulder};
constexpr GamepadButton kStart[] = {Start};
constexpr GamepadButton kBack[] = {Back};
constexpr GamepadButton kUp[] = {DPadUp};
constexpr GamepadButton kDown[] = {DPadDown};
constexpr GamepadButton kLeft[] = {DPadLeft};
constexpr GamepadButton kRight[] = {DPadRight};

// The reasons are in gamepad_mapping.h. The d-pad's rows are the help's
// steering row.
constexpr GamepadDefault kDefaults[] = {
    {kUp, "", "Up", ""},
    {kDown, "", "Down", ""},
    {kLeft, "", "Left", ""},
    {kRight, "", "Right", ""},
    {kA, "A (bottom)", "S", "play (at the menu)"},
    {kB, "B (right)", "B", "the best scores (at the menu)"},
    {kShoulders, "LB, RB (shoulders)", "C", "the information (at the menu)"},
    {kBack, "Back (Select)", "D", "leave the game (at the menu)"},
    {kStart, "Start", "P", "pause, and go on"},
    {kY, "Y (top)", "Enter", "end the name, as typed so far (or empty)"},
    {kX, "X (left)", "Backspace", "take the name's last letter off"},
};
// Kept out of kDefaults because "arrows" is a word for the help, not a key to parse.
constexpr GamepadDefault kSteeringRow = {{}, "d-pad, left stick", "arrows", "steer"};

// Long enough to tell a value, short enough for a line.
constexpr std::size_t kShownValueBytes = 40;

// Escaped and cut, as text from a file is shown; built piece by piece,
// as GCC's -Wrestrict misreads a literal added to a temporary at -O3.
std::string Quoted(std::string_view text)
{
  std::string quoted = "'";
  quoted += ShownText(text, kShownValueBytes);
  quoted += '\'';
  return quoted;
}

std::string ButtonNames()
{
  std::string names;
  for (const std::string_view name : kButtonNames) names += (names.empty() ? "" : ", ") + std::string(name);
  return names;
}

}  // namespace

std::string_view NameOfGamepadButton(GamepadButton button) { return kButtonNames[static_cast<std::size_t>(button)]; }

std::optional<GamepadButton> GamepadButtonNamed(std::string_view name)
{
  const auto found = std::find(kButtonNames.begin(), kButtonNames.end(), name);
  if (found == kButtonNames.end()) return std::nullopt;
  return static_cast<GamepadButton>(found - kButtonNames.begin());
}

// The span points at the constant table, so it stays valid for the whole run.
std::span<const GamepadDefault> GamepadDefaults() { return kDefaults; }

GamepadMapping DefaultGamepadMapping()
{
  GamepadMapping mapping;
  for (const GamepadDefault& row : kDefaults) {
    Keystroke key;
    // The result is not looked at here, so each row's Key must be a name ParseKeyArgument takes.
    ParseKeyArgument(row.Key, key);
    // One row may serve several buttons: both shoulders get C. Buttons in no row, such as Guide,
    // keep their empty entry and give nothing.
    for (const GamepadButton button : row.Buttons) mapping.KeyOf(button) = key;
  }
  return mapping;
}

std::vector<GamepadDefault> GamepadHelpRows()
{
  std::vector<GamepadDefault> rows = {kSteeringRow};
  for (const GamepadDefault& row : kDefaults) {
    // The four d-pad rows have no shown name; the steering row already stands for them.
    if (!row.Shown.empty()) rows.push_back(row);
  }
  return rows;
}

std::string GamepadDefaultsTable(std::string_view indent)
{
  const std::vector<GamepadDefault> rows = GamepadHelpRows();
  std::size_t shownWidth = 0;
  std::size_t keyWidth = 0;
  for (const GamepadDefault& row : rows) {
    shownWidth = std::max(shownWidth, row.Shown.size());
    keyWidth = std::max(keyWidth, row.Key.size());
  }
  std::string table;
  for (const GamepadDefault& row : rows) {
    std::string line = std::string(indent) + std::string(row.Shown);
    // Pads to the widest shown name plus two spaces. The width is the largest over the same rows,
    // so resize never cuts a name: with "LB, RB (shoulders)" at 18, the key starts 20 columns
    // after the indent.
    line.resize(indent.size() + shownWidth + 2, ' ');
    line += row.Key;
    // The line already contains the key, so its length is taken off again: with "Backspace" the
    // widest at 9, "S" is followed by 10 spaces.
    line.resize(line.size() + keyWidth + 2 - row.Key.size(), ' ');
    line += row.Does;
    table += line + "\n";
  }
  return table;
}

GamepadSetting SetGamepadSetting(GamepadMapping& mapping, std::string_view key, std::string_view value,
                                 std::string& problem)
{
  // Leaves both mapping and problem untouched, so the caller can still try the line as another
  // setting.
  if (!key.starts_with(kGamepadSettingPrefix)) return GamepadSetting::NotAGamepadKey;
  const std::optional<GamepadButton> button = GamepadButtonNamed(key.substr(kGamepadSettingPrefix.size()));
  if (!button) {
    problem = Quoted(key);
    problem += " names no button; the buttons are ";
    problem += ButtonNames();
    return GamepadSetting::Bad;
  }
  // Tested before parsing, since none stands for the absence of a keystroke: the button's entry is
  // emptied, which also removes a default.
  if (value == kNoKeyName) {
    mapping.KeyOf(*button).reset();
    return GamepadSetting::Taken;
  }
  // Parsed into a local first, so a value that fails halfway cannot disturb the button's present
  // key.
  Keystroke stroke;
  if (!ParseKeyArgument(value, stroke)) {
    problem = ShownText(key, kShownValueBytes);
    problem +=
        " is a key as tolvar-run's scripts name it (a character, Enter, Backspace, Escape, Space, Up, F1, "
        "code:N, scan:N) or none, not ";
    problem += Quoted(value);
    return GamepadSetting::Bad;
  }
  mapping.KeyOf(*button) = stroke;
  return GamepadSetting::Taken;
}

}  // namespace tolvar
