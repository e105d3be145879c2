// The page's game controllers: the Gamepad API's standard layout (the one
// a browser gives every controller it knows, as `mapping: "standard"`) as
// the host kit's buttons and axes, whose controller input gives the keys
// (host/common/gamepad_input.h). The page (web/page_gamepad.js) only
// polls navigator.getGamepads() and hands over each change.
#pragma once

#include <optional>

#include "host/common/gamepad_input.h"
#include "host/web/page_bridge.h"

namespace tolvar {

// The standard layout's button and axis of this index, as ours; none for
// an index it has not (a controller of another layout may have more).
std::optional<GamepadButton> StandardGamepadButton(int index);
std::optional<GamepadAxis> StandardGamepadAxis(int index);

class WebGamepads {
 public:
  explicit WebGamepads(const GamepadMapping& mapping = DefaultGamepadMapping()) : input_(mapping) {}

  // A GamepadButton, GamepadAxis or GamepadGone event: true when it put a
  // keystroke into the machine's buffer.
  bool Handle(const PageEvent& event, const KeyDelivery& to);

 private:
  GamepadInput input_;
};

}  // namespace tolvar
