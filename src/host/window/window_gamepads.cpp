/*
 * Opens and closes SDL's game controllers as device events arrive, and translates their button and
 * axis numbers into the host's enums for input_. Plugged keeps open_ at one handle for each
 * controller; Handle does not consult it but passes the event's instance id along. SDL names a
 * controller by device index when it is added and by instance id when it is removed, so handles
 * are compared through IdOf. Stop must run before SDL's own end, because it closes the handles.
 */
#include "host/window/window_gamepads.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>

namespace tolvar {

namespace {

// SDL's buttons, in the order of ours.
constexpr SDL_GameControllerButton kSdlButtons[] = {
    SDL_CONTROLLER_BUTTON_A,
    SDL_CONTROLLER_BUTTON_B,
    SDL_CONTROLLER_BUTTON_X,
    SDL_CONTROLLER_BUTTON_Y,
    SDL_CONTROLLER_BUTTON_BACK,
    SDL_CONTROLLER_BUTTON_GUIDE,
    SDL_CONTROLLER_BUTTON_START,
    SDL_CONTROLLER_BUTTON_LEFTSTICK,
    SDL_CONTROLLER_BUTTON_RIGHTSTICK,
    SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
    SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
    SDL_CONTROLLER_BUTTON_DPAD_UP,
    SDL_CONTROLLER_BUTTON_DPAD_DOWN,
    SDL_CONTROLLER_BUTTON_DPAD_LEFT,
    SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
};
// The triggers are SDL's axes.
static_assert(std::size(kSdlButtons) == static_cast<std::size_t>(GamepadButton::LeftTrigger));

// A share button, paddles, a touchpad: none of ours.
std::optional<GamepadButton> ButtonOf(Uint8 button)
{
  // The position in the table is the value of our enum: SDL_CONTROLLER_BUTTON_X stands at index 2
  // and becomes the GamepadButton of value 2.
  const auto found = std::find(std::begin(kSdlButtons), std::end(kSdlButtons), button);
  if (found == std::end(kSdlButtons)) return std::nullopt;
  return static_cast<GamepadButton>(found - std::begin(kSdlButtons));
}

std::optional<GamepadAxis> AxisOf(Uint8 axis)
{
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
    default: return std::nullopt;
  }
}

SDL_JoystickID IdOf(SDL_GameController* controller)
{
  return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
}

}  // namespace

std::optional<SDL_GameControllerButton> SdlButtonOf(GamepadButton button)
{
  const auto index = static_cast<std::size_t>(button);
  // LeftTrigger's value is the table's size, 15, so it and whatever follows it give nullopt.
  if (index >= std::size(kSdlButtons)) return std::nullopt;
  return kSdlButtons[index];
}

// Inverts AxisOf by trying SDL's axes in turn, so the pairs are written down in one place only.
std::optional<SDL_GameControllerAxis> SdlAxisOf(GamepadAxis axis)
{
  for (int sdl = 0; sdl < SDL_CONTROLLER_AXIS_MAX; ++sdl) {
    if (AxisOf(static_cast<Uint8>(sdl)) == axis) return static_cast<SDL_GameControllerAxis>(sdl);
  }
  return std::nullopt;
}

bool WindowGamepads::Start(std::string& error)
{
  // SDL counts the starts of a subsystem; a second one here would outlast the single quit in Stop.
  if (started_) return true;
  // Buttons by their place, as the Gamepad API's standard layout has them
  // and the help names them: a Nintendo controller's A (on the right) is
  // then B, as on the page.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    error = SDL_GetError();
    return false;
  }
  // The controllers there already come as plugged in (Plugged), as later
  // ones do.
  started_ = true;
  return true;
}

void WindowGamepads::Stop()
{
  // The handles go before the subsystem they belong to. A second Stop, such as the destructor's,
  // finds open_ empty and started_ false, and does nothing.
  for (SDL_GameController* controller : open_) SDL_GameControllerClose(controller);
  open_.clear();
  if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  started_ = false;
}

bool WindowGamepads::IsOpen(SDL_JoystickID id) const
{
  return std::any_of(open_.begin(), open_.end(), [&](SDL_GameController* c) { return IdOf(c) == id; });
}

void WindowGamepads::Plugged(const SDL_Event& event, TypematicState& typematic)
{
  if (event.type == SDL_CONTROLLERDEVICEADDED) {
    // By its device index; the same controller may come twice.
    SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which);
    if (controller == nullptr) {
      std::fprintf(stderr, "tolvar: a game controller could not be opened: %s\n", SDL_GetError());
    } else if (IsOpen(IdOf(controller))) {
      // Opening a controller that is already open returns the same handle with its count raised.
      // This close takes back only that extra count; without it, the close on unplugging would not
      // release the controller.
      SDL_GameControllerClose(controller);
    } else {
      open_.push_back(controller);
    }
    return;
  }
  if (event.type == SDL_CONTROLLERDEVICEREMOVED) {
    // By its instance id.
    const SDL_JoystickID id = event.cdevice.which;
    const auto gone = std::find_if(open_.begin(), open_.end(), [&](SDL_GameController* c) { return IdOf(c) == id; });
    if (gone != open_.end()) {
      SDL_GameControllerClose(*gone);
      open_.erase(gone);
    }
    // Runs even when the controller was not in open_, for instance because it could not be opened.
    input_.Gone(id, typematic);
  }
}

// Whatever is not an axis motion is read as a button event, so the caller must pass no other
// kinds.
bool WindowGamepads::Handle(const SDL_Event& event, const KeyDelivery& to)
{
  if (event.type == SDL_CONTROLLERAXISMOTION) {
    const std::optional<GamepadAxis> axis = AxisOf(event.caxis.axis);
    return axis && input_.Axis(event.caxis.which, *axis, event.caxis.value, to);
  }
  const std::optional<GamepadButton> button = ButtonOf(event.cbutton.button);
  // A button unknown to the table stops at the first operand, before its empty optional is
  // dereferenced.
  return button && input_.Button(event.cbutton.which, *button, event.type == SDL_CONTROLLERBUTTONDOWN, to);
}

}  // namespace tolvar
