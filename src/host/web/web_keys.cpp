/*
 * Gives the browser's key codes and modifier bits their meaning on the PC. One search puts a code
 * at a place in a single order: the letters, the digits, then the table. Both lookups rest on that
 * place: one turns it back into a key, the other into a small number, so the two know exactly the
 * same codes. Nothing is kept between calls.
 */
#include "host/web/web_keys.h"

#include <array>

#include "host/web/page_bridge.h"

namespace tolvar {

namespace {

struct CodeKey {
  std::string_view Code;
  PhysicalKey Key;
};

// Short forms for the table's rows; constexpr, because kKeys is built at compile time from what
// they return.
constexpr PhysicalKey Named(NamedKey key) { return PhysicalKey::OfNamed(key); }
constexpr PhysicalKey Char(char plain) { return PhysicalKey::OfCharacter(plain); }
constexpr PhysicalKey Pad(KeypadKey key) { return PhysicalKey::OfKeypad(key); }

// "KeyA".."KeyZ" and "Digit0".."Digit9" are found by their last letter;
// this is the rest.
constexpr std::array<CodeKey, 54> kKeys = {{
    {"Enter", Named(NamedKey::Enter)},
    {"Backspace", Named(NamedKey::Backspace)},
    {"Escape", Named(NamedKey::Escape)},
    {"Tab", Named(NamedKey::Tab)},
    {"Space", Named(NamedKey::Space)},
    {"ArrowUp", Named(NamedKey::Up)},
    {"ArrowDown", Named(NamedKey::Down)},
    {"ArrowLeft", Named(NamedKey::Left)},
    {"ArrowRight", Named(NamedKey::Right)},
    {"Home", Named(NamedKey::Home)},
    {"End", Named(NamedKey::End)},
    {"Insert", Named(NamedKey::Insert)},
    {"Delete", Named(NamedKey::Delete)},
    {"PageUp", Named(NamedKey::PageUp)},
    {"PageDown", Named(NamedKey::PageDown)},
    {"F1", Named(NamedKey::F1)},
    {"F2", Named(NamedKey::F2)},
    {"F3", Named(NamedKey::F3)},
    {"F4", Named(NamedKey::F4)},
    {"F5", Named(NamedKey::F5)},
    {"F6", Named(NamedKey::F6)},
    {"F7", Named(NamedKey::F7)},
    {"F8", Named(NamedKey::F8)},
    {"F9", Named(NamedKey::F9)},
    {"F10", Named(NamedKey::F10)},
    {"Minus", Char('-')},
    {"Equal", Char('=')},
    {"BracketLeft", Char('[')},
    {"BracketRight", Char(']')},
    {"Backslash", Char('\\')},
    {"IntlBackslash", Char('\\')},  // the ISO key beside left Shift
    {"Semicolon", Char(';')},
    {"Quote", Char('\'')},
    {"Backquote", Char('`')},
    {"Comma", Char(',')},
    {"Period", Char('.')},
    {"Slash", Char('/')},
    {"Numpad0", Pad(KeypadKey::Digit0)},
    {"Numpad1", Pad(KeypadKey::Digit1)},
    {"Numpad2", Pad(KeypadKey::Digit2)},
    {"Numpad3", Pad(KeypadKey::Digit3)},
    {"Numpad4", Pad(KeypadKey::Digit4)},
    {"Numpad5", Pad(KeypadKey::Digit5)},
    {"Numpad6", Pad(KeypadKey::Digit6)},
    {"Numpad7", Pad(KeypadKey::Digit7)},
    {"Numpad8", Pad(KeypadKey::Digit8)},
    {"Numpad9", Pad(KeypadKey::Digit9)},
    {"NumpadDecimal", Pad(KeypadKey::Period)},
    {"NumpadDivide", Pad(KeypadKey::Divide)},
    {"NumpadMultiply", Pad(KeypadKey::Multiply)},
    {"NumpadSubtract", Pad(KeypadKey::Minus)},
    {"NumpadAdd", Pad(KeypadKey::Plus)},
    {"NumpadEnter", Pad(KeypadKey::Enter)},
    {"Pause", PhysicalKey::OfPauseBreak()},
}};

// Letters take places 0 to 25 and digits 26 to 35, so kKeys starts at 36 and its last row,
// "Pause", is at 89.
constexpr int kLetters = 26;
constexpr int kDigits = 10;

// Where a code is in the order letters, digits, kKeys; -1: none.
int IndexOfCode(std::string_view code)
{
  // The size is compared first, so code[3] exists when it is read. "KeyC" gives 2.
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z') return code[3] - 'A';
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '0' && code[5] <= '9') {
    // "Digit7" gives 26 + 7 = 33.
    return kLetters + (code[5] - '0');
  }
  for (std::size_t i = 0; i < kKeys.size(); ++i) {
    if (kKeys[i].Code == code) return kLetters + kDigits + static_cast<int>(i);
  }
  return -1;
}

}  // namespace

std::optional<PhysicalKey> PhysicalKeyOfCode(std::string_view code)
{
  const int index = IndexOfCode(code);
  if (index < 0) return std::nullopt;
  // Undoes IndexOfCode range by range: 2 becomes 'c', 33 becomes '7', and 36 the table's first
  // row. Letters come out in lower case whatever Shift is; the modifiers travel apart from the
  // key.
  if (index < kLetters) return Char(static_cast<char>('a' + index));
  if (index < kLetters + kDigits) return Char(static_cast<char>('0' + (index - kLetters)));
  return kKeys[static_cast<std::size_t>(index - kLetters - kDigits)].Key;
}

// Adding 1 turns "none" (-1) into 0. "Backslash" and "IntlBackslash" are the same key to
// PhysicalKeyOfCode but have the numbers 66 and 67 here, so the release of one is not taken for
// the other's.
int KeyIdOfCode(std::string_view code) { return IndexOfCode(code) + 1; }

KeyModifiers KeyModifiersOfPage(std::int32_t modifiers)
{
  // Designated initialisers must follow the order in which KeyModifiers declares its members. Bits
  // other than these five are ignored.
  return {
      .Shift = (modifiers & kPageShift) != 0,
      .Ctrl = (modifiers & kPageCtrl) != 0,
      .Alt = (modifiers & kPageAlt) != 0,
      .CapsLock = (modifiers & kPageCapsLock) != 0,
      .NumLock = (modifiers & kPageNumLock) != 0,
  };
}

}  // namespace tolvar
