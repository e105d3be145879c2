// The window's wait for SDL's events, cut short by a quit signal too.
// SDL's own wait goes on waiting when a signal interrupts it, so on X11
// the host waits itself, on the display server's connection and on the
// quit signals' pipe (quit_signals.h) at once; elsewhere it waits through
// SDL in short pieces.
#pragma once

#include <SDL.h>

namespace tolvar {

class EventWait {
 public:
  // Finds the connection of the window's display server; `alsoFd`, if not
  // -1, is one more descriptor whose input ends a wait.
  void Attach(SDL_Window* window, int alsoFd = -1);

  // An event already there, or the first that comes within `timeoutMs`;
  // false when none came (the time is up, or a quit signal arrived).
  bool Next(SDL_Event& event, int timeoutMs);

 private:
  void* display_ = nullptr;  // X11's Display, when the window is on one
  int fd_ = -1;
  int alsoFd_ = -1;
};

}  // namespace tolvar
