/*
 * Translates SDL's scancodes and modifier bits into the key translation's own types. A scancode is
 * a place on the keyboard, not the character printed there, so the result does not depend on the
 * player's layout. Letters and digits are computed from their position in SDL's numbering; the
 * rest is looked up in a table of pairs. No state is kept, and the modifiers are read apart from
 * the key.
 */
#include "host/window/sdl_keys.h"

#include <array>

namespace tolvar {

namespace {

struct ScancodeKey {
  SDL_Scancode Scancode;
  PhysicalKey Key;
};

constexpr PhysicalKey Named(NamedKey key) { return PhysicalKey::OfNamed(key); }
// Takes the character the key gives without Shift, 'a' and not 'A'; Shift travels separately in
// KeyModifiers.
constexpr PhysicalKey Char(char plain) { return PhysicalKey::OfCharacter(plain); }
constexpr PhysicalKey Pad(KeypadKey key) { return PhysicalKey::OfKeypad(key); }

// Letters and digits are in order in SDL's scancodes and are found by
// arithmetic; this is the rest.
constexpr std::array<ScancodeKey, 55> kKeys = {{
    {SDL_SCANCODE_RETURN, Named(NamedKey::Enter)},
    {SDL_SCANCODE_BACKSPACE, Named(NamedKey::Backspace)},
    {SDL_SCANCODE_ESCAPE, Named(NamedKey::Escape)},
    {SDL_SCANCODE_TAB, Named(NamedKey::Tab)},
    {SDL_SCANCODE_SPACE, Named(NamedKey::Space)},
    {SDL_SCANCODE_UP, Named(NamedKey::Up)},
    {SDL_SCANCODE_DOWN, Named(NamedKey::Down)},
    {SDL_SCANCODE_LEFT, Named(NamedKey::Left)},
    {SDL_SCANCODE_RIGHT, Named(NamedKey::Right)},
    {SDL_SCANCODE_HOME, Named(NamedKey::Home)},
    {SDL_SCANCODE_END, Named(NamedKey::End)},
    {SDL_SCANCODE_INSERT, Named(NamedKey::Insert)},
    {SDL_SCANCODE_DELETE, Named(NamedKey::Delete)},
    {SDL_SCANCODE_PAGEUP, Named(NamedKey::PageUp)},
    {SDL_SCANCODE_PAGEDOWN, Named(NamedKey::PageDown)},
    {SDL_SCANCODE_F1, Named(NamedKey::F1)},
    {SDL_SCANCODE_F2, Named(NamedKey::F2)},
    {SDL_SCANCODE_F3, Named(NamedKey::F3)},
    {SDL_SCANCODE_F4, Named(NamedKey::F4)},
    {SDL_SCANCODE_F5, Named(NamedKey::F5)},
    {SDL_SCANCODE_F6, Named(NamedKey::F6)},
    {SDL_SCANCODE_F7, Named(NamedKey::F7)},
    {SDL_SCANCODE_F8, Named(NamedKey::F8)},
    {SDL_SCANCODE_F9, Named(NamedKey::F9)},
    {SDL_SCANCODE_F10, Named(NamedKey::F10)},
    {SDL_SCANCODE_MINUS, Char('-')},
    {SDL_SCANCODE_EQUALS, Char('=')},
    {SDL_SCANCODE_LEFTBRACKET, Char('[')},
    {SDL_SCANCODE_RIGHTBRACKET, Char(']')},
    {SDL_SCANCODE_BACKSLASH, Char('\\')},
    {SDL_SCANCODE_NONUSHASH, Char('\\')},       // the same place on ISO keyboards
    {SDL_SCANCODE_NONUSBACKSLASH, Char('\\')},  // the ISO key beside left Shift
    {SDL_SCANCODE_SEMICOLON, Char(';')},
    {SDL_SCANCODE_APOSTROPHE, Char('\'')},
    {SDL_SCANCODE_GRAVE, Char('`')},
    {SDL_SCANCODE_COMMA, Char(',')},
    {SDL_SCANCODE_PERIOD, Char('.')},
    {SDL_SCANCODE_SLASH, Char('/')},
    {SDL_SCANCODE_KP_0, Pad(KeypadKey::Digit0)},
    {SDL_SCANCODE_KP_1, Pad(KeypadKey::Digit1)},
    {SDL_SCANCODE_KP_2, Pad(KeypadKey::Digit2)},
    {SDL_SCANCODE_KP_3, Pad(KeypadKey::Digit3)},
    {SDL_SCANCODE_KP_4, Pad(KeypadKey::Digit4)},
    {SDL_SCANCODE_KP_5, Pad(KeypadKey::Digit5)},
    {SDL_SCANCODE_KP_6, Pad(KeypadKey::Digit6)},
    {SDL_SCANCODE_KP_7, Pad(KeypadKey::Digit7)},
    {SDL_SCANCODE_KP_8, Pad(KeypadKey::Digit8)},
    {SDL_SCANCODE_KP_9, Pad(KeypadKey::Digit9)},
    {SDL_SCANCODE_KP_PERIOD, Pad(KeypadKey::Period)},
    {SDL_SCANCODE_KP_DIVIDE, Pad(KeypadKey::Divide)},
    {SDL_SCANCODE_KP_MULTIPLY, Pad(KeypadKey::Multiply)},
    {SDL_SCANCODE_KP_MINUS, Pad(KeypadKey::Minus)},
    {SDL_SCANCODE_KP_PLUS, Pad(KeypadKey::Plus)},
    {SDL_SCANCODE_KP_ENTER, Pad(KeypadKey::Enter)},
    {SDL_SCANCODE_PAUSE, PhysicalKey::OfPauseBreak()},
}};

}  // namespace

std::optional<PhysicalKey> PhysicalKeyOfScancode(SDL_Scancode scancode)
{
  // SDL numbers A to Z without gaps, so the distance from A is the letter's own: SDL_SCANCODE_D is
  // 3 past A and gives 'd'.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return Char(static_cast<char>('a' + (scancode - SDL_SCANCODE_A)));
  }
  // SDL counts the top row 1 to 9, then 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
    // The 7 key is 6 past SDL_SCANCODE_1 and takes index 6, '7'; the 0 key is 9 past it and takes
    // index 9, '0'. The range check keeps the index within the ten digits.
    return Char("1234567890"[scancode - SDL_SCANCODE_1]);
  }
  // The first match wins, so a scancode entered twice would only ever use its earlier row.
  for (const ScancodeKey& entry : kKeys) {
    if (entry.Scancode == scancode) return entry.Key;
  }
  // F11, F12 and the modifiers end here, among others, so callers must test the result before
  // using it.
  return std::nullopt;
}

KeyModifiers KeyModifiersOf(Uint16 sdlModifiers)
{
  // KMOD_SHIFT and KMOD_CTRL each cover a left and a right bit, so either key of the pair sets the
  // flag. The two locks tell whether the lock is on, not whether its key is down.
  return {
      .Shift = (sdlModifiers & KMOD_SHIFT) != 0,
      .Ctrl = (sdlModifiers & KMOD_CTRL) != 0,
      .Alt = (sdlModifiers & KMOD_LALT) != 0,
      .CapsLock = (sdlModifiers & KMOD_CAPS) != 0,
      .NumLock = (sdlModifiers & KMOD_NUM) != 0,
  };
}

}  // namespace tolvar
