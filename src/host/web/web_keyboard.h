// The page's keyboard: its key and text events as BIOS keystrokes.
//
// A character key types the character the browser says it types (its
// `key`), so the player's layout and dead keys decide it; other keys, and
// keys held with Ctrl or Alt, give their keystroke from the key. A key
// whose character the browser leaves to a text field (a dead key's start,
// an input method) types nothing itself: the characters come as text.
// The browser's own repeat is not used: a held key repeats at the BIOS's
// typematic rate.
#pragma once

#include "host/common/paced_wait.h"
#include "host/web/page_bridge.h"
#include "keys/typematic.h"
#include "machine/host.h"

namespace tolvar {

class WebKeyboard {
 public:
  // Each returns true when it put a keystroke into the machine's buffer.
  bool KeyDown(const PageEvent& event, MachineTime now, MachineLink& machine);
  void KeyUp(const PageEvent& event);
  bool Text(const PageEvent& event, MachineLink& machine);
  // The page lost the keyboard: nothing stays held.
  void FocusLost() { StopTypematic(typematic_); }

  MachineTime NextRepeat() const { return NextTypematicRepeat(typematic_); }
  // The one repeat of the keyboard, which the controllers' keys share.
  TypematicState& Typematic() { return typematic_; }
  bool DeliverRepeats(MachineTime now, MachineLink& machine) { return HandOverRepeats(typematic_, now, machine); }

 private:
  TypematicState typematic_;
};

}  // namespace tolvar
