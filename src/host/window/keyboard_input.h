// The window's keyboard: SDL's key and text events as BIOS keystrokes.
//
// A character key gives its character through the text event that SDL
// sends right after the key's own event, so the user's layout, dead keys
// and input methods decide the character; other keys, and keys held with
// Ctrl or Alt, give their keystroke from the key event, and the text that
// SDL may send after them is dropped. Text that does not follow a key event
// (an input method's) is typed as it comes. SDL's own key repeat is not
// used: a held key repeats at the BIOS's typematic rate.
#pragma once

#include <SDL.h>

#include <optional>

#include "host/common/paced_wait.h"
#include "keys/typematic.h"
#include "machine/host.h"

namespace tolvar {

// The keys the window keeps for itself; they never reach the program.
enum class WindowCommand { ToggleFullscreen, Screenshot };
std::optional<WindowCommand> WindowCommandOf(const SDL_Keysym& key);

class KeyboardInput {
 public:
  // Each returns true when it put a keystroke into the machine's buffer.
  bool KeyDown(const SDL_KeyboardEvent& event, MachineTime now, MachineLink& machine,
               std::optional<WindowCommand>& command);
  void KeyUp(const SDL_KeyboardEvent& event);
  bool Text(const SDL_TextInputEvent& event, MachineTime now, MachineLink& machine);
  // Any other event: text after it is not a key's.
  void OtherEvent() { pendingText_ = TextAfterKey{}; }
  // A key the host kept for itself: the text it brings is dropped.
  void DropTextAfterKey() { pendingText_ = TextAfterKey{.Drop = true}; }
  // The window lost the keyboard: nothing stays held.
  void FocusLost();

  MachineTime NextRepeat() const { return NextTypematicRepeat(typematic_); }
  // The one repeat of the keyboard, which the controllers' keys share.
  TypematicState& Typematic() { return typematic_; }
  bool DeliverRepeats(MachineTime now, MachineLink& machine) { return HandOverRepeats(typematic_, now, machine); }

 private:
  // What to do with text that follows the last event.
  struct TextAfterKey {
    bool Drop = false;
    std::uint8_t Scan = 0;  // the BIOS scan code of the key that typed it
    int Scancode = -1;      // SDL's, for the repeat; -1: no key
  };

  TextAfterKey pendingText_;
  TypematicState typematic_;
};

}  // namespace tolvar
