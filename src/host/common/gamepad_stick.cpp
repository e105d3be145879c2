/*
 * Turns an analogue position into a key-like state with hysteresis. Each call takes the last
 * answer and returns the next, so the caller carries the state and nothing is stored here.
 * Distances are compared as squares, which needs no root.
 */
#include "host/common/gamepad_stick.h"

#include <cstdlib>

namespace tolvar {

namespace {

// Two axes at -32768 sum to 2^31, one more than a signed 32-bit number holds.
constexpr std::int64_t Squared(std::int64_t v) { return v * v; }

// The way the stick points most.
StickDirection Strongest(std::int32_t x, std::int32_t y)
{
  if (std::abs(x) > std::abs(y)) return x < 0 ? StickDirection::Left : StickDirection::Right;
  return y < 0 ? StickDirection::Up : StickDirection::Down;
}

}  // namespace

StickDirection NextStickDirection(StickDirection held, std::int32_t x, std::int32_t y)
{
  const std::int64_t out = Squared(x) + Squared(y);
  if (held == StickDirection::None) {
    return out >= Squared(kStickTakes) ? Strongest(x, y) : StickDirection::None;
  }
  if (out < Squared(kStickLetsGo)) return StickDirection::None;
  // How far the stick points the held way, and across it.
  std::int64_t along = 0;
  std::int64_t across = 0;
  switch (held) {
    case StickDirection::Up: along = -std::int64_t{y}, across = std::abs(x); break;
    case StickDirection::Down: along = y, across = std::abs(x); break;
    case StickDirection::Left: along = -std::int64_t{x}, across = std::abs(y); break;
    case StickDirection::Right: along = x, across = std::abs(y); break;
    case StickDirection::None: break;
  }
  // Held Right with x 10000, y 14000 stays (98000 <= 100000); y 15000 gives 105000 and turns to
  // Down.
  if (along > 0 && across * kStickKeepOwn <= along * kStickKeepOther) return held;
  // Another direction is taken as from the middle.
  return out >= Squared(kStickTakes) ? Strongest(x, y) : StickDirection::None;
}

bool NextTriggerHeld(bool held, std::int32_t value) { return held ? value >= kStickLetsGo : value >= kStickTakes; }

}  // namespace tolvar
