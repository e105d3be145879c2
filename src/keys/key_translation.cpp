/*
 * Turns a physical key and the modifiers into a keystroke. TranslateKey reduces the modifiers to a
 * single shift key and sends the key, by its kind, to the named keys, the character rows or the
 * keypad rules here. For a host with text input, KeyGivesText says which keys to leave to the
 * text, and KeystrokeForTypedCharacter then builds the keystroke from the character that arrives.
 * The functions keep no state between calls.
 */
#include "keys/key_translation.h"

#include <array>

#include "keys/code_page_437.h"

namespace tolvar {

namespace {

// The keypad: the digits and the period double as the cursor keys (the
// named key whose keystrokes they give when Num Lock is off).
struct KeypadInfo {
  KeypadKey Key;
  std::string_view Name;
  char Character;
  std::uint8_t Scan;
  std::optional<NamedKey> Cursor;
};

// Must stay in the order of KeypadKey, because InfoOf uses the enum value as an index. The number
// keys have the same scan codes as their cursor keys: 0x47 for 7 is the 71 of Home.
constexpr std::array<KeypadInfo, 16> kKeypad = {{
    {KeypadKey::Digit0, "0", '0', 0x52, NamedKey::Insert},
    {KeypadKey::Digit1, "1", '1', 0x4F, NamedKey::End},
    {KeypadKey::Digit2, "2", '2', 0x50, NamedKey::Down},
    {KeypadKey::Digit3, "3", '3', 0x51, NamedKey::PageDown},
    {KeypadKey::Digit4, "4", '4', 0x4B, NamedKey::Left},
    {KeypadKey::Digit5, "5", '5', 0x4C, std::nullopt},  // no cursor key: gives nothing
    {KeypadKey::Digit6, "6", '6', 0x4D, NamedKey::Right},
    {KeypadKey::Digit7, "7", '7', 0x47, NamedKey::Home},
    {KeypadKey::Digit8, "8", '8', 0x48, NamedKey::Up},
    {KeypadKey::Digit9, "9", '9', 0x49, NamedKey::PageUp},
    {KeypadKey::Period, "Period", '.', 0x53, NamedKey::Delete},
    {KeypadKey::Divide, "Divide", '/', 0x35, std::nullopt},
    {KeypadKey::Multiply, "Multiply", '*', 0x37, std::nullopt},
    {KeypadKey::Minus, "Minus", '-', 0x4A, std::nullopt},
    {KeypadKey::Plus, "Plus", '+', 0x4E, std::nullopt},
    {KeypadKey::Enter, "Enter", '\r', 0x1C, std::nullopt},
}};

const KeypadInfo& InfoOf(KeypadKey key) { return kKeypad[static_cast<std::size_t>(key)]; }

// Relies on KeypadKey listing the ten digits and the period before the other keys.
bool IsNumberKey(KeypadKey key) { return key <= KeypadKey::Period; }

ShiftKey ShiftKeyOf(KeyModifiers modifiers)
{
  if (modifiers.Alt) return ShiftKey::Alt;
  if (modifiers.Ctrl) return ShiftKey::Ctrl;
  if (modifiers.Shift) return ShiftKey::Shift;
  return ShiftKey::None;
}

// Num Lock with Shift gives the other meaning of the number keys.
bool KeypadTypesNumbers(KeyModifiers modifiers) { return modifiers.NumLock != modifiers.Shift; }

// With Num Lock on, 8 types '8' with scan code 0x48; adding Shift makes it Up.
std::optional<Keystroke> TranslateKeypad(KeypadKey key, KeyModifiers modifiers)
{
  const KeypadInfo& info = InfoOf(key);
  const ShiftKey shift = ShiftKeyOf(modifiers);
  // Alt with the keypad digits types a character by its number; Alt with
  // the other keypad keys is the enhanced keyboard's.
  if (shift == ShiftKey::Alt) return std::nullopt;
  // Shares the main Enter key's keystrokes, so Ctrl gives code 10 here too.
  if (key == KeypadKey::Enter) return KeystrokeFor(NamedKey::Enter, shift);
  if (!IsNumberKey(key)) {
    if (shift == ShiftKey::Ctrl) return std::nullopt;
    return Keystroke{static_cast<std::uint8_t>(info.Character), info.Scan};
  }
  // Tested before Num Lock, which therefore makes no difference under Ctrl: 7 gives Ctrl+Home,
  // scan code 119. Ctrl+8 gives nothing, as Up has no Ctrl keystroke.
  if (shift == ShiftKey::Ctrl) {
    if (!info.Cursor) return std::nullopt;
    return KeystrokeFor(*info.Cursor, ShiftKey::Ctrl);
  }
  if (KeypadTypesNumbers(modifiers)) return Keystroke{static_cast<std::uint8_t>(info.Character), info.Scan};
  if (!info.Cursor) return std::nullopt;
  // Passes None even if Shift is held, because Shift has already been used to choose the cursor
  // meaning.
  return KeystrokeFor(*info.Cursor, ShiftKey::None);
}

}  // namespace

std::optional<Keystroke> TranslateKey(PhysicalKey key, KeyModifiers modifiers)
{
  switch (key.What) {
    case PhysicalKey::Kind::Named: return KeystrokeFor(key.Named, ShiftKeyOf(modifiers));
    case PhysicalKey::Kind::Character:
      return KeystrokeForCharacterKey(key.Plain, ShiftKeyOf(modifiers), modifiers.CapsLock);
    case PhysicalKey::Kind::Keypad: return TranslateKeypad(key.Pad, modifiers);
    case PhysicalKey::Kind::PauseBreak:
      // Pause alone halts the BIOS until the next key, which no program
      // sees; with Ctrl it is Break.
      if (modifiers.Ctrl) return kCtrlBreakKeystroke;
      return std::nullopt;
  }
  return std::nullopt;
}

bool TextIsTyped(KeyModifiers modifiers) { return !modifiers.Ctrl && !modifiers.Alt; }

// The keypad cases must agree with TranslateKeypad on when a number key types its character;
// otherwise a host would wait for text that never comes, or deliver the key twice.
bool KeyGivesText(PhysicalKey key, KeyModifiers modifiers)
{
  if (!TextIsTyped(modifiers)) return false;
  switch (key.What) {
    case PhysicalKey::Kind::Named: return key.Named == NamedKey::Space;
    case PhysicalKey::Kind::Character: return true;
    case PhysicalKey::Kind::Keypad:
      // Enter is not a number key, so without this test the next line would count it as text.
      if (key.Pad == KeypadKey::Enter) return false;
      return !IsNumberKey(key.Pad) || KeypadTypesNumbers(modifiers);
    case PhysicalKey::Kind::PauseBreak: return false;
  }
  return false;
}

std::optional<Keystroke> KeystrokeForTypedCharacter(char32_t character, std::uint8_t keyScan)
{
  const std::optional<std::uint8_t> code = Cp437FromUnicode(character);
  if (!code) return std::nullopt;
  // A known key wins over the US layout. Without one, 'a' gets 0x1E, while U+00E9 becomes code 130
  // with scan code 0, as no US key types it.
  return Keystroke{*code, keyScan != 0 ? keyScan : ScanCodeOfCharacter(*code)};
}

// Modifiers play no part: this is the scan code of the unshifted key, even where TranslateKey
// would give another, as for Shift+F1. A character that names no key gives 0.
std::uint8_t ScanCodeOfKey(PhysicalKey key)
{
  switch (key.What) {
    case PhysicalKey::Kind::Named: return KeystrokeFor(key.Named).Scan;
    case PhysicalKey::Kind::Character: {
      const std::optional<Keystroke> stroke = KeystrokeForCharacterKey(key.Plain, ShiftKey::None, false);
      return stroke ? stroke->Scan : 0;
    }
    case PhysicalKey::Kind::Keypad: return InfoOf(key.Pad).Scan;
    case PhysicalKey::Kind::PauseBreak: return 0;
  }
  return 0;
}

std::string NameOfPhysicalKey(PhysicalKey key)
{
  switch (key.What) {
    case PhysicalKey::Kind::Named: return std::string(NameOfKey(key.Named));
    case PhysicalKey::Kind::Character: return std::string(1, key.Plain);
    // The prefix keeps the keypad's "8" and "Enter" apart from the main keys of the same name.
    case PhysicalKey::Kind::Keypad: return "Keypad" + std::string(InfoOf(key.Pad).Name);
    case PhysicalKey::Kind::PauseBreak: return "PauseBreak";
  }
  return "?";
}

}  // namespace tolvar
