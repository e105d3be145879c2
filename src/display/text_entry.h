// The one-line text entry field of the graphics screen: 5 × 5 glyphs 6
// pixels apart, a cursor bar under the next free cell, Backspace to
// correct, Enter to finish. There is no cancel and no time-out.
#pragma once

#include <cstdint>

#include "machine/short_string.h"

namespace tolvar {

inline constexpr std::uint8_t kCursorColour = 9;
// The bar is removed with this fixed colour, not with Paper.
inline constexpr std::uint8_t kCursorRemovedColour = 7;

// Text holds, at every moment, exactly the characters shown, so that what
// was typed survives when the run is ended in the middle of the entry.
void EditText(std::uint16_t x, std::uint16_t y, String255& text, std::uint8_t maxLength, std::uint8_t ink,
              std::uint8_t paper);

}  // namespace tolvar
