/*
 * Keeps keystrokes in a ring and serves them to the program as single codes. The host's input is
 * pushed while the machine idles; the reading services pop it and idle again when the ring is
 * empty.
 */
#include "machine/keyboard.h"

#include "machine/console.h"
#include "machine/machine.h"

namespace tolvar {

namespace {
int NextSlot(int slot) { return (slot + 1) % kKeyboardBufferSlots; }
}  // namespace

bool PushKeystroke(KeyboardState& keyboard, Keystroke key)
{
  // One slot stays free, because a full ring would otherwise have Head equal to Tail and look
  // empty.
  if (NextSlot(keyboard.Tail) == keyboard.Head) return false;
  keyboard.Slots[keyboard.Tail] = key;
  keyboard.Tail = NextSlot(keyboard.Tail);
  return true;
}

std::optional<Keystroke> PopKeystroke(KeyboardState& keyboard)
{
  if (KeyboardBufferEmpty(keyboard)) return std::nullopt;
  const Keystroke key = keyboard.Slots[keyboard.Head];
  keyboard.Head = NextSlot(keyboard.Head);
  return key;
}

bool KeyboardBufferEmpty(const KeyboardState& keyboard) { return keyboard.Head == keyboard.Tail; }

int KeystrokesWaiting(const KeyboardState& keyboard)
{
  // Adding the slot count keeps a wrapped difference positive: Tail 2 and Head 14 give (2 - 14 +
  // 16) % 16 = 4.
  return (keyboard.Tail - keyboard.Head + kKeyboardBufferSlots) % kKeyboardBufferSlots;
}

void EmptyKeyboardBuffer(KeyboardState& keyboard) { keyboard.Head = keyboard.Tail; }

bool KeyWaiting()
{
  const KeyboardState& keyboard = CurrentMachine().Keyboard;
  return keyboard.ScanHeld || !KeyboardBufferEmpty(keyboard);
}

std::uint8_t ReadKeyCode()
{
  Machine& machine = CurrentMachine();
  KeyboardState& keyboard = machine.Keyboard;
  for (;;) {
    // Checked on each pass, so a break that arrives during Idle ends the program before its
    // keystroke is read.
    CheckForBreak();
    if (keyboard.ScanHeld) {
      keyboard.ScanHeld = false;
      return keyboard.HeldScan;
    }
    if (const std::optional<Keystroke> key = PopKeystroke(keyboard)) {
      // This test must precede the one for code 0, which Ctrl-Break also has.
      if (*key == kCtrlBreakKeystroke) return kCtrlBreakCode;
      if (key->Code == 0) {
        keyboard.ScanHeld = true;
        keyboard.HeldScan = key->Scan;
      }
      return key->Code;
    }
    machine.Idle(kForever, WaitReason::Key);
  }
}

// Leaves a held scan code and a pending break untouched.
void WaitAnyKey()
{
  Machine& machine = CurrentMachine();
  while (!PopKeystroke(machine.Keyboard)) machine.Idle(kForever, WaitReason::Key);
}

void SetCtrlBreakCheck(bool on) { CurrentMachine().Keyboard.BreakCheck = on; }

void CheckForBreak()
{
  Machine& machine = CurrentMachine();
  if (!machine.Keyboard.BreakPending) return;
  // Cleared before the exit procedures run, so that a service they call does not answer the same
  // break again.
  machine.Keyboard.BreakPending = false;
  EmptyKeyboardBuffer(machine.Keyboard);
  machine.Keyboard.ScanHeld = false;
  // The machine is put back first, so that the caret can be read.
  machine.RunExitProcs();
  ConsoleWriteRaw("^C\r\n");
  throw ProgramEnded{kBreakExitStatus};
}

}  // namespace tolvar
