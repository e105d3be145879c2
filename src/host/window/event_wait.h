// The window's wait for SDL's events, cut short by a quit signal too.
// SDL's own wait goes on waiting when a signal interrupts it, so on X11
// the host waits itself, on the display server's connection and on the
// quit signals' pipe (quit_signals.h) at once, to the nanosecond; elsewhere
// it waits through SDL in short pieces of whole milliseconds.
#pragma once

#include <SDL.h>

#include <chrono>

namespace tolvar {

class EventWait {
 public:
  using Steady = std::chrono::steady_clock;

  // Finds the connection of the window's display server; `alsoFd`, if not
  // -1, is one more descriptor whose input ends a wait.
  void Attach(SDL_Window* window, int alsoFd = -1);

  // Whether a wait ends at the moment it was given (on X11), so that a
  // wait to a deadline is one sleep; otherwise it ends within a
  // millisecond or so of it.
  bool EndsOnTime() const { return display_ != nullptr; }

  // An event already there, or the first that comes by `until`; false
  // when none came (the time is up, or a quit signal arrived).
  bool Next(SDL_Event& event, Steady::time_point until);

 private:
  void* display_ = nullptr;  // X11's Display, when the window is on one
  int fd_ = -1;
  int alsoFd_ = -1;
};

}  // namespace tolvar
