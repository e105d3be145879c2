// The BIOS keyboard buffer and the program's keyboard services.
//
// The buffer is a ring of 16 slots that holds at most 15 keystrokes; a
// keystroke that finds it full is dropped (the BIOS beeps). ReadKeyCode
// delivers an extended key as two codes, 0 and then its scan code, holding
// the scan code in between. Ctrl-Break leaves the keystroke 0000h, read as
// code 3; while the Ctrl-Break check is on it also marks a break, which the
// next ReadKeyCode or console write answers with "^C" and exit status 255.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "machine/keystroke.h"

namespace tolvar {

inline constexpr int kKeyboardBufferSlots = 16;
inline constexpr std::uint8_t kCtrlBreakCode = 3;
inline constexpr std::uint8_t kBreakExitStatus = 255;

struct KeyboardState {
  std::array<Keystroke, kKeyboardBufferSlots> Slots{};
  int Head = 0;  // next keystroke to take
  int Tail = 0;  // next free slot
  bool ScanHeld = false;
  std::uint8_t HeldScan = 0;
  bool BreakCheck = true;
  bool BreakPending = false;
};

// The keyboard interrupt's side: false when the keystroke was dropped.
bool PushKeystroke(KeyboardState& keyboard, Keystroke key);
std::optional<Keystroke> PopKeystroke(KeyboardState& keyboard);
bool KeyboardBufferEmpty(const KeyboardState& keyboard);
int KeystrokesWaiting(const KeyboardState& keyboard);
void EmptyKeyboardBuffer(KeyboardState& keyboard);

// True when a keystroke waits or a scan code is held. Never waits.
bool KeyWaiting();
// The next code; waits for a keystroke when none is there.
std::uint8_t ReadKeyCode();
// Waits for one keystroke and discards it whole (BIOS keyboard service).
void WaitAnyKey();

void SetCtrlBreakCheck(bool on);
// Ends the program with "^C" when a break is pending (console services).
void CheckForBreak();

}  // namespace tolvar
