// The PC's character codes (code page 437), as the keyboard delivers them
// and the console and the font show them.
#pragma once

#include <cstdint>

namespace tolvar {

// The first code that shows a character (the space); the codes below it
// are control codes (Backspace 8, Enter 13, Escape 27, Ctrl+letters).
inline constexpr std::uint8_t kFirstPrintableCode = 0x20;

}  // namespace tolvar
