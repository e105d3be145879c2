// Keys as the BIOS delivers them, in one place for every host: the
// keystroke (character code and scan code) of each named key and of each
// character, as a US keyboard's BIOS reports them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "machine/keystroke.h"

namespace tolvar {

enum class NamedKey : std::uint8_t {
  Enter,
  Backspace,
  Escape,
  Tab,
  Space,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  Insert,
  Delete,
  PageUp,
  PageDown,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  CtrlBreak,
};

// "Enter", "F7", "PageUp", ... as the runner's scripts name them.
std::optional<NamedKey> NamedKeyFromName(std::string_view name);
std::string_view NameOfKey(NamedKey key);

// The unmodified keystroke of a named key.
Keystroke KeystrokeFor(NamedKey key);

// Which shift key the BIOS sees held: when several are, Alt counts before
// Ctrl, and Ctrl before Shift.
enum class ShiftKey : std::uint8_t { None, Shift, Ctrl, Alt };

// The keystroke of a named key with a shift key held, as the BIOS's
// original keyboard service delivers it; none where that service delivers
// nothing (the keystrokes only an enhanced keyboard's extended service has,
// such as Ctrl+Up or Alt+Tab).
std::optional<Keystroke> KeystrokeFor(NamedKey key, ShiftKey shift);

// The keystroke of a character key of a US keyboard, named by the
// character it types unshifted ('a', '1', '-', ...), with a shift key held
// and Caps Lock on or off. Ctrl gives the control codes (Ctrl+A is 1), Alt
// gives code 0 and the key's scan code; none where the BIOS delivers
// nothing, and none for a character that names no key.
std::optional<Keystroke> KeystrokeForCharacterKey(char plain, ShiftKey shift, bool capsLock);

// The keystroke for a typed character code (code page 437): the code with
// the scan code of its key on a US keyboard, or 0 where no key has it
// (characters typed with Alt and the keypad).
Keystroke KeystrokeForCharacter(std::uint8_t code);

// The scan code of a character's key on a US keyboard, or 0.
std::uint8_t ScanCodeOfCharacter(std::uint8_t code);

}  // namespace tolvar
