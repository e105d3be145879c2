// From a key on a modern keyboard to the keystroke the PC's BIOS puts into
// its keyboard buffer, for every host.
//
// A host describes the physical key (by its place on a US keyboard) and the
// state of the shift keys and locks. Characters are the user's own: a host
// with text input takes a character key's character from the text its
// system typed (so the user's layout, dead keys and input methods apply) and
// not from the key, while keys without a character, and keys held with Ctrl
// or Alt, come from the key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "keys/key_names.h"
#include "machine/keystroke.h"

namespace tolvar {

enum class KeypadKey : std::uint8_t {
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Period,
  Divide,
  Multiply,
  Minus,
  Plus,
  Enter,
};

struct PhysicalKey {
  enum class Kind : std::uint8_t { Named, Character, Keypad, PauseBreak };
  Kind What = Kind::Named;
  NamedKey Named = NamedKey::Enter;   // Kind::Named (Space is one)
  char Plain = 0;                     // Kind::Character: what it types unshifted on a US keyboard
  KeypadKey Pad = KeypadKey::Digit0;  // Kind::Keypad

  static constexpr PhysicalKey OfNamed(NamedKey key) { return {Kind::Named, key, 0, KeypadKey::Digit0}; }
  static constexpr PhysicalKey OfCharacter(char plain)
  {
    return {Kind::Character, NamedKey::Enter, plain, KeypadKey::Digit0};
  }
  static constexpr PhysicalKey OfKeypad(KeypadKey key) { return {Kind::Keypad, NamedKey::Enter, 0, key}; }
  static constexpr PhysicalKey OfPauseBreak() { return {Kind::PauseBreak, NamedKey::Enter, 0, KeypadKey::Digit0}; }

  friend bool operator==(const PhysicalKey&, const PhysicalKey&) = default;
};

// Right Alt is AltGr on most layouts: it chooses characters, which arrive
// as text, so it is not Alt here.
struct KeyModifiers {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  bool CapsLock = false;
  bool NumLock = false;
};

// The keystroke for a key pressed with these modifiers, characters as a US
// keyboard types them; none where the BIOS delivers nothing.
std::optional<Keystroke> TranslateKey(PhysicalKey key, KeyModifiers modifiers);

// True when a host with text input takes this key's character from the
// text that follows the key, not from TranslateKey.
bool KeyGivesText(PhysicalKey key, KeyModifiers modifiers);

// Whether typed text is a character for the program: text that arrives
// while Ctrl or Alt is held belongs to a key already delivered.
bool TextIsTyped(KeyModifiers modifiers);

// The keystroke for a typed character: its code page 437 code, with the
// scan code of the key that typed it (0: unknown, then a US keyboard's key
// for the character, if any). None for a character that code page 437 has
// no code for, and for control characters.
std::optional<Keystroke> KeystrokeForTypedCharacter(char32_t character, std::uint8_t keyScan = 0);

// The scan code of a physical key (0 for Pause/Break, which has none).
std::uint8_t ScanCodeOfKey(PhysicalKey key);

// "Up", "a", "Keypad8", ... for messages and test names.
std::string NameOfPhysicalKey(PhysicalKey key);

}  // namespace tolvar
