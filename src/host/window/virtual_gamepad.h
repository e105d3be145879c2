// For tests only: controllers that a test plugs in, presses and unplugs
// from outside. SDL's virtual joysticks live in the process that attaches
// them, so when the environment variable TOLVAR_VIRTUAL_GAMEPAD_FD names
// an open descriptor, the window reads lines from it and plays them on
// virtual game controllers of its own, which SDL then reports as any
// controller (plugged in, its buttons and axes, unplugged): the window's
// whole controller path is what the test drives.
//
//   attach N             plug in a controller, the test's number N for it
//   detach N             unplug it
//   button N NAME 1|0    press or let go a button: a, b, start, dpad-up, ...
//                        (the names of the settings file's gamepad lines)
//   axis N NAME VALUE    move an axis: left-x, left-y, right-x, right-y
//                        (-32768 to 32767, up and left negative),
//                        left-trigger, right-trigger (0 to 32767)
//
// Each change comes as an event of its own, in order. Lines after an
// attach wait until the window has opened that controller. A bad line is
// reported on standard error and skipped.
#pragma once

#include <SDL.h>

#include <map>
#include <string>
#include <string_view>

#include "host/window/window_gamepads.h"

namespace tolvar {

inline constexpr const char* kVirtualGamepadFdVariable = "TOLVAR_VIRTUAL_GAMEPAD_FD";

class VirtualGamepads {
 public:
  VirtualGamepads() = default;
  ~VirtualGamepads();
  VirtualGamepads(const VirtualGamepads&) = delete;
  VirtualGamepads& operator=(const VirtualGamepads&) = delete;

  // With SDL's controllers started: the descriptor the environment names,
  // if any.
  void Start();
  // Before SDL stops: every controller of its own unplugged.
  void Stop();

  // The descriptor to wake on; -1: none.
  int Fd() const { return fd_; }
  // Reads what has come and plays what it can.
  void Feed(const WindowGamepads& gamepads);

 private:
  struct Attached {
    SDL_Joystick* Joystick = nullptr;
    SDL_JoystickID Id = -1;
  };

  // False while the line must wait for the window.
  bool Play(std::string_view line, const WindowGamepads& gamepads);
  void Attach(int number);
  void Detach(int number);

  int fd_ = -1;
  std::string read_;  // read and not yet played, whole lines and a part
  std::map<int, Attached> attached_;
};

}  // namespace tolvar
