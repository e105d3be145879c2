// Game controllers as keys, once for every host that reads them. A host
// only reads its controllers and hands over each raw change (a button
// down or up, an axis moved, a controller gone) with its own number for
// the controller; this gives the keystrokes, as a player's keyboard would:
//
// - a button gives its key (gamepad_mapping.h) when it goes down;
// - the left stick gives an arrow when it takes a direction or turns to
//   another (gamepad_stick.h), one keystroke a change, none while it only
//   wanders within the direction it holds;
// - a trigger counts as a button once it is held;
// - what is held repeats as a held key does, in the keyboard's own
//   typematic repeat: any key, button or direction taken ends the repeat
//   of the one before, and letting go ends its own.
//
// Several controllers at once are several hands on one keyboard.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "host/common/gamepad_mapping.h"
#include "host/common/gamepad_stick.h"
#include "keys/typematic.h"
#include "machine/host.h"

namespace tolvar {

// In the order of SDL's GameController axes.
enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger };
inline constexpr int kGamepadAxes = 6;

// "left-x", "right-trigger", ...
std::string_view NameOfGamepadAxis(GamepadAxis axis);
std::optional<GamepadAxis> GamepadAxisNamed(std::string_view name);

// Where a change's keystroke goes: the machine's buffer, with the repeat
// of the keyboard it shares.
struct KeyDelivery {
  MachineTime Now = 0;
  TypematicState& Typematic;
  MachineLink& Machine;
};

class GamepadInput {
 public:
  explicit GamepadInput(GamepadMapping mapping = DefaultGamepadMapping()) : mapping_(mapping) {}

  // Each returns true when it put a keystroke into the machine's buffer.
  bool Button(int pad, GamepadButton button, bool down, const KeyDelivery& to);
  // `value` in SDL's units (gamepad_stick.h).
  bool Axis(int pad, GamepadAxis axis, std::int32_t value, const KeyDelivery& to);
  // The controller went away: what it held is let go.
  void Gone(int pad, TypematicState& typematic);

  const GamepadMapping& Mapping() const { return mapping_; }

 private:
  struct Pad {
    int Id = 0;
    std::bitset<kGamepadButtons> Down;
    std::array<std::int32_t, kGamepadAxes> Axes{};
    StickDirection Stick = StickDirection::None;
  };

  // The controller's slot, made at its first change.
  std::size_t SlotOf(int pad);
  // The typematic's name for a slot's button, or its stick.
  static int RepeatKeyOf(std::size_t slot, int control);

  GamepadMapping mapping_;
  std::vector<std::optional<Pad>> pads_;
};

}  // namespace tolvar
