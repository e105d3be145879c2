#include "host/web/web_gamepads.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "host/common/gamepad_stick.h"

namespace tolvar {

namespace {

// The standard layout's buttons in its order: the face buttons bottom,
// right, left, top; the shoulders and the triggers (buttons here, with a
// value the browser judges as pressed or not); Back (Select) and Start;
// the sticks' buttons; the d-pad; the middle button.
constexpr GamepadButton kStandardButtons[] = {
    GamepadButton::A,
    GamepadButton::B,
    GamepadButton::X,
    GamepadButton::Y,
    GamepadButton::LeftShoulder,
    GamepadButton::RightShoulder,
    GamepadButton::LeftTrigger,
    GamepadButton::RightTrigger,
    GamepadButton::Back,
    GamepadButton::Start,
    GamepadButton::LeftStick,
    GamepadButton::RightStick,
    GamepadButton::DPadUp,
    GamepadButton::DPadDown,
    GamepadButton::DPadLeft,
    GamepadButton::DPadRight,
    GamepadButton::Guide,
};
static_assert(std::size(kStandardButtons) == kGamepadButtons);

// The sticks' axes, left x and y, then right; up and left negative, as
// SDL's.
constexpr GamepadAxis kStandardAxes[] = {
    GamepadAxis::LeftX,
    GamepadAxis::LeftY,
    GamepadAxis::RightX,
    GamepadAxis::RightY,
};

// -1 to 1 as SDL's units.
std::int32_t AxisValue(float value)
{
  const float within = std::clamp(value, -1.0F, 1.0F);
  return static_cast<std::int32_t>(std::lround(within * static_cast<float>(kGamepadAxisFull)));
}

}  // namespace

std::optional<GamepadButton> StandardGamepadButton(int index)
{
  if (index < 0 || index >= static_cast<int>(std::size(kStandardButtons))) return std::nullopt;
  return kStandardButtons[index];
}

std::optional<GamepadAxis> StandardGamepadAxis(int index)
{
  if (index < 0 || index >= static_cast<int>(std::size(kStandardAxes))) return std::nullopt;
  return kStandardAxes[index];
}

bool WebGamepads::Handle(const PageEvent& event, const KeyDelivery& to)
{
  switch (event.Kind) {
    case PageEventKind::GamepadButton: {
      const std::optional<GamepadButton> button = StandardGamepadButton(event.Control);
      return button && input_.Button(event.Pad, *button, event.Value != 0, to);
    }
    case PageEventKind::GamepadAxis: {
      const std::optional<GamepadAxis> axis = StandardGamepadAxis(event.Control);
      return axis && input_.Axis(event.Pad, *axis, AxisValue(event.Value), to);
    }
    case PageEventKind::GamepadGone: input_.Gone(event.Pad, to.Typematic); return false;
    default: return false;
  }
}

}  // namespace tolvar
