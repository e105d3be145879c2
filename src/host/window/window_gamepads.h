// The window's game controllers, through SDL's GameController API (its
// mappings make every known controller look like one with an Xbox
// layout): each is opened as it is plugged in, those there at the start
// too, and closed as it goes; its buttons and axes are handed as they are
// to the host kit's controller input (gamepad_input.h), which gives the
// keys. Any number at once.
//
// SDL reads a controller only when the window looks at its events, and no
// descriptor of the window's wakes for one, so while one is open the
// window looks every kGamepadLookMs even when nothing else happens.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "host/common/gamepad_input.h"

namespace tolvar {

inline constexpr int kGamepadLookMs = 10;

// SDL's button for ours (none for the triggers, which are SDL's axes),
// and its axis.
std::optional<SDL_GameControllerButton> SdlButtonOf(GamepadButton button);
std::optional<SDL_GameControllerAxis> SdlAxisOf(GamepadAxis axis);

class WindowGamepads {
 public:
  explicit WindowGamepads(const GamepadMapping& mapping) : input_(mapping) {}
  ~WindowGamepads() { Stop(); }
  WindowGamepads(const WindowGamepads&) = delete;
  WindowGamepads& operator=(const WindowGamepads&) = delete;

  // With SDL's video started; false (with SDL's reason) when its
  // controllers cannot be, and the window plays without.
  bool Start(std::string& error);
  // Before SDL stops: every controller closed.
  void Stop();

  // A controller's button or axis (SDL_CONTROLLERBUTTONDOWN, ...UP,
  // ...AXISMOTION): true when it put a keystroke into the machine's buffer.
  bool Handle(const SDL_Event& event, const KeyDelivery& to);
  // A controller plugged in or out (SDL_CONTROLLERDEVICEADDED, ...REMOVED):
  // opened or closed, also while a replay plays and the buttons give
  // nothing.
  void Plugged(const SDL_Event& event, TypematicState& typematic);

  bool AnyOpen() const { return !open_.empty(); }
  bool IsOpen(SDL_JoystickID id) const;

 private:
  bool started_ = false;
  std::vector<SDL_GameController*> open_;
  GamepadInput input_;
};

}  // namespace tolvar
