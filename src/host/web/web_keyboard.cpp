#include "host/web/web_keyboard.h"

#include <optional>
#include <string_view>
#include <vector>

#include "host/web/web_keys.h"
#include "keys/code_page_437.h"
#include "keys/key_translation.h"

namespace tolvar {

namespace {

// The one character of `text`, if it is exactly one.
std::optional<char32_t> SingleCharacter(std::string_view text)
{
  std::vector<char32_t> characters;
  if (!DecodeUtf8(text, characters) || characters.size() != 1) return std::nullopt;
  return characters.front();
}

}  // namespace

bool WebKeyboard::KeyDown(const PageEvent& event, MachineTime now, MachineLink& machine)
{
  if (event.Repeat != 0) return false;
  // Any key pressed ends the repeat of the one held before, as on the PC.
  StopTypematic(typematic_);
  const std::string_view code = event.Code;
  const std::optional<PhysicalKey> key = PhysicalKeyOfCode(code);
  const std::optional<char32_t> character = SingleCharacter(event.Text);
  const KeyModifiers modifiers = KeyModifiersOfPage(event.Modifiers);
  std::optional<Keystroke> stroke;
  if (!key || KeyGivesText(*key, modifiers)) {
    // A modifier, a key the PC had not, or a character key: what it types.
    if (!character || !TextIsTyped(modifiers)) return false;
    stroke = KeystrokeForTypedCharacter(*character, key ? ScanCodeOfKey(*key) : 0);
  } else {
    stroke = TranslateKey(*key, modifiers);
  }
  if (!stroke) return false;
  machine.PressKey(*stroke);
  if (key) StartTypematic(typematic_, KeyIdOfCode(code), *stroke, now);
  return true;
}

void WebKeyboard::KeyUp(const PageEvent& event) { ReleaseTypematic(typematic_, KeyIdOfCode(event.Code)); }

bool WebKeyboard::Text(const PageEvent& event, MachineLink& machine)
{
  std::vector<char32_t> characters;
  if (!DecodeUtf8(event.Text, characters)) return false;
  std::vector<Keystroke> strokes;
  for (const char32_t c : characters) {
    if (const std::optional<Keystroke> stroke = KeystrokeForTypedCharacter(c)) strokes.push_back(*stroke);
  }
  for (const Keystroke& stroke : strokes) machine.PressKey(stroke);
  return !strokes.empty();
}

}  // namespace tolvar
