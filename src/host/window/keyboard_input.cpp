#include "host/window/keyboard_input.h"

#include <vector>

#include "host/window/sdl_keys.h"
#include "keys/code_page_437.h"
#include "keys/key_translation.h"

namespace tolvar {

std::optional<WindowCommand> WindowCommandOf(const SDL_Keysym& key)
{
  if (key.scancode == SDL_SCANCODE_F11) return WindowCommand::ToggleFullscreen;
  if (key.scancode == SDL_SCANCODE_F12) return WindowCommand::Screenshot;
  const bool enter = key.scancode == SDL_SCANCODE_RETURN || key.scancode == SDL_SCANCODE_KP_ENTER;
  if (enter && (key.mod & KMOD_ALT) != 0) return WindowCommand::ToggleFullscreen;
  return std::nullopt;
}

bool KeyboardInput::KeyDown(const SDL_KeyboardEvent& event, MachineTime now, MachineLink& machine,
                            std::optional<WindowCommand>& command)
{
  command.reset();
  // SDL's repeats follow the desktop's settings; the typematic repeat
  // stands in for them, and the text they bring is dropped.
  if (event.repeat != 0) {
    pendingText_ = TextAfterKey{.Drop = true};
    return false;
  }
  // Any key pressed ends the repeat of the one held before, as on the PC.
  StopTypematic(typematic_);
  if ((command = WindowCommandOf(event.keysym))) {
    pendingText_ = TextAfterKey{.Drop = true};
    return false;
  }
  const std::optional<PhysicalKey> key = PhysicalKeyOfScancode(event.keysym.scancode);
  if (!key) {
    // A modifier, or a key the PC had not: text after it is typed text.
    pendingText_ = TextAfterKey{};
    return false;
  }
  const KeyModifiers modifiers = KeyModifiersOf(event.keysym.mod);
  if (KeyGivesText(*key, modifiers)) {
    pendingText_ = TextAfterKey{.Drop = false, .Scan = ScanCodeOfKey(*key), .Scancode = event.keysym.scancode};
    return false;
  }
  pendingText_ = TextAfterKey{.Drop = true};
  const std::optional<Keystroke> stroke = TranslateKey(*key, modifiers);
  if (!stroke) return false;
  machine.PressKey(*stroke);
  StartTypematic(typematic_, event.keysym.scancode, *stroke, now);
  return true;
}

void KeyboardInput::KeyUp(const SDL_KeyboardEvent& event)
{
  ReleaseTypematic(typematic_, event.keysym.scancode);
  pendingText_ = TextAfterKey{};
}

bool KeyboardInput::Text(const SDL_TextInputEvent& event, MachineTime now, MachineLink& machine)
{
  const TextAfterKey after = pendingText_;
  pendingText_ = TextAfterKey{};
  if (after.Drop) return false;
  std::vector<char32_t> characters;
  if (!DecodeUtf8(event.text, characters)) return false;
  std::vector<Keystroke> strokes;
  for (const char32_t c : characters) {
    // Only a single character is the key's own; an input method's string
    // is typed character by character.
    const std::uint8_t scan = characters.size() == 1 ? after.Scan : 0;
    if (const std::optional<Keystroke> stroke = KeystrokeForTypedCharacter(c, scan)) strokes.push_back(*stroke);
  }
  for (const Keystroke& stroke : strokes) machine.PressKey(stroke);
  if (strokes.size() == 1 && characters.size() == 1 && after.Scancode >= 0) {
    StartTypematic(typematic_, after.Scancode, strokes.front(), now);
  }
  return !strokes.empty();
}

void KeyboardInput::FocusLost()
{
  StopTypematic(typematic_);
  pendingText_ = TextAfterKey{};
}

}  // namespace tolvar
