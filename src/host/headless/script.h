// The runner's scripts: one command per line, `#` at the start of a line or
// after a space starts a comment (but not inside the text of `type`).
//
//   wait MS        let MS milliseconds of machine time pass (fractions allowed;
//                  the waits of a segment add up to at most kLongestRunMs)
//   await          let time pass until the program waits for a key with none
//                  in the buffer (the end of a game, a name to type); later
//                  waits count from that moment
//   key NAME...    one keystroke per NAME: a single character, a key name
//                  (Enter, Up, F1, CtrlBreak, ...), code:N or scan:N
//   type TEXT      one keystroke per character of TEXT (UTF-8, code page 437)
//   snap FILE      what the display shows, as a 320 × 200 PNG
//   screen FILE    the 64,000 bytes of screen memory
//   dac FILE       the 768 bytes of the colour registers
//   quit           the host's quit request
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "machine/keystroke.h"
#include "machine/machine_time.h"

namespace tolvar {

// The longest run a script or a time limit may ask for: a week of machine
// time, which the virtual clock goes through in seconds of wall time (its
// timer interrupts are still served one by one).
inline constexpr std::int64_t kLongestRunMs = 7LL * 24 * 3600 * 1000;

struct ScriptAction {
  enum class Kind { Keys, Snap, Screen, Dac, Quit, Await };
  Kind What = Kind::Keys;
  MachineTime At = 0;  // from the start of its segment: the run's start or the last await
  std::vector<Keystroke> Keys;
  std::string Path;
  int Line = 0;
};

struct Script {
  std::vector<ScriptAction> Actions;  // in time order
  MachineTime End = 0;                // after the last wait, in the last segment
};

// Parses a script; on a malformed line returns false and sets `error` to
// "LINE: reason".
bool ParseScript(std::string_view text, Script& script, std::string& error);

// The line of the script's first action that hands the program input or
// waits on it (key, type, quit, await), or 0 when it only looks and waits,
// as next to a replay.
int FirstInputLine(const Script& script);

}  // namespace tolvar
