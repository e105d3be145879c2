// A game controller's buttons as keys, for every host that reads one (the
// window through SDL's GameController API, the page through the Gamepad
// API's standard layout): which key each button gives, the default that a
// player can guess from the screens, and the settings lines that change it
// (`gamepad-BUTTON = KEY`, KEY as tolvar-run's scripts name keys, or none).
//
// A host knows only the machine, never which screen the game shows, so a
// button always gives the same key. The defaults and why:
//
//   A (bottom)          S          plays at the menu: the button a game starts with
//   B (right)           B          the best scores: the letter on the button
//   X (left)            Backspace  takes a letter of a name off, as on a console's keyboard
//   Y (top)             Enter      ends the name, as typed so far (or empty)
//   left/right shoulder C          the information screen
//   Start               P          pauses and goes on, as Start does in games
//   Back (Select)       D          leaves, at the menu only: the button for going
//                                  away, off the thumbs' way, so never pressed for
//                                  another key by accident
//   the d-pad           the arrows (the left stick steers as they do, gamepad_input.h)
//
// Letters of a name need a keyboard; the letter buttons type theirs there.
// Guide is the system's on most desktops, the stick buttons and the
// triggers easily pressed in the heat of a game: none of them gives a key
// unless the settings say so.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "machine/keystroke.h"

namespace tolvar {

// In the order of SDL's GameController buttons, then the triggers (axes
// there, buttons in the Gamepad API).
enum class GamepadButton : std::uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  LeftTrigger,
  RightTrigger,
};
inline constexpr int kGamepadButtons = 17;

// "a", "left-shoulder", "dpad-up", ... as the settings lines name them.
std::string_view NameOfGamepadButton(GamepadButton button);
std::optional<GamepadButton> GamepadButtonNamed(std::string_view name);

// What each button gives; none: nothing.
struct GamepadMapping {
  std::array<std::optional<Keystroke>, kGamepadButtons> Keys{};
  const std::optional<Keystroke>& KeyOf(GamepadButton button) const { return Keys[static_cast<std::size_t>(button)]; }
  std::optional<Keystroke>& KeyOf(GamepadButton button) { return Keys[static_cast<std::size_t>(button)]; }
  bool operator==(const GamepadMapping&) const = default;
};

// One row of the defaults: the buttons, the key's name (as the settings
// lines take it), and as the help shows it, the buttons as a player finds
// them and what the key does.
struct GamepadDefault {
  std::span<const GamepadButton> Buttons;
  std::string_view Shown;
  std::string_view Key;
  std::string_view Does;
};
std::span<const GamepadDefault> GamepadDefaults();

GamepadMapping DefaultGamepadMapping();

// The rows of the help's table: the steering (the d-pad and the left
// stick as the arrows), then each button's key.
std::vector<GamepadDefault> GamepadHelpRows();
// That table as text, one row a line, each starting with `indent`.
std::string GamepadDefaultsTable(std::string_view indent);

// The settings lines' keys: "gamepad-" and a button's name.
inline constexpr std::string_view kGamepadSettingPrefix = "gamepad-";
inline constexpr std::string_view kNoKeyName = "none";

enum class GamepadSetting { NotAGamepadKey, Taken, Bad };

// A settings line `key = value`: a gamepad key sets its button in
// `mapping`; the reason in `problem` when its button or key is unknown,
// the mapping then as it was.
GamepadSetting SetGamepadSetting(GamepadMapping& mapping, std::string_view key, std::string_view value,
                                 std::string& problem);

}  // namespace tolvar
