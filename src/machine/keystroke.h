// One keystroke as the BIOS keyboard buffer stores it: the character code
// and the scan code of the key. Keys without a character of their own (the
// arrows, the function keys) have character code 0.
#pragma once

#include <cstdint>

namespace tolvar {

struct Keystroke {
  std::uint8_t Code = 0;
  std::uint8_t Scan = 0;
  friend bool operator==(const Keystroke&, const Keystroke&) = default;
};

// The BIOS leaves 0000h in the buffer for Ctrl-Break.
inline constexpr Keystroke kCtrlBreakKeystroke{0, 0};

// Scan codes of the arrow keys, which the program acts on.
inline constexpr std::uint8_t kScanUp = 72;
inline constexpr std::uint8_t kScanLeft = 75;
inline constexpr std::uint8_t kScanRight = 77;
inline constexpr std::uint8_t kScanDown = 80;

}  // namespace tolvar
