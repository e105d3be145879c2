// A controller's analogue parts as the on/off keys they stand for: the
// left stick as one of four directions or none, a trigger as held or not.
//
// Axis values are SDL's: -32768 to 32767 for a stick (up and left
// negative), 0 to 32767 for a trigger; a host with other units scales to
// these. A stick rests near the middle but seldom in it, and a thumb
// pushing one way wanders a little to either side: so a direction is
// taken once the stick is pushed half way out and kept until it comes
// back within the inner 30 %, and a push turns to the next direction only
// once it points more than 55° away from the held one (10° past the
// diagonal), never back and forth on the diagonal. A trigger is held from
// half way down to 30 %, for the same reason.
#pragma once

#include <cstdint>

namespace tolvar {

inline constexpr std::int32_t kGamepadAxisFull = 32767;
// Half way out takes a direction, below 30 % lets it go.
inline constexpr std::int32_t kStickTakes = kGamepadAxisFull / 2;
inline constexpr std::int32_t kStickLetsGo = kGamepadAxisFull * 3 / 10;
// The held direction is kept while the stick points within 55° of it:
// the other axis at most tan 55° (about 10 / 7) times its own.
inline constexpr std::int32_t kStickKeepOther = 10;
inline constexpr std::int32_t kStickKeepOwn = 7;

enum class StickDirection : std::uint8_t { None, Up, Down, Left, Right };

// The stick's direction after it moved to (x, y), from the one it had.
StickDirection NextStickDirection(StickDirection held, std::int32_t x, std::int32_t y);

// Whether a trigger at `value` is held, from whether it was.
bool NextTriggerHeld(bool held, std::int32_t value);

}  // namespace tolvar
