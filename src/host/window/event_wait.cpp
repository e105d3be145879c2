#include "host/window/event_wait.h"

#include <SDL_config.h>
#include <SDL_syswm.h>
// Where SDL reaches X11; elsewhere (Windows) the wait goes through SDL.
#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xlib.h>
#include <poll.h>
#endif

#include <algorithm>
#include <iterator>

#include "host/window/quit_signals.h"

namespace tolvar {

namespace {

// Where only SDL can wait, a quit signal is seen after at most this long.
constexpr int kLongestSdlWaitMs = 250;

[[maybe_unused]] bool TakeQueued(SDL_Event& event)
{
  return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

}  // namespace

void EventWait::Attach([[maybe_unused]] SDL_Window* window, int alsoFd)
{
  display_ = nullptr;
  fd_ = -1;
  alsoFd_ = alsoFd;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
#ifdef SDL_VIDEO_DRIVER_X11
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  display_ = info.info.x11.display;
  fd_ = ConnectionNumber(info.info.x11.display);
#endif
}

bool EventWait::Next(SDL_Event& event, int timeoutMs)
{
  if (display_ == nullptr) {
    return SDL_WaitEventTimeout(&event, std::clamp(timeoutMs, 0, kLongestSdlWaitMs)) != 0;
  }
#ifdef SDL_VIDEO_DRIVER_X11
  SDL_PumpEvents();
  if (TakeQueued(event)) return true;
  auto* display = static_cast<Display*>(display_);
  // What SDL's pump asked for goes out, and nothing Xlib already read is
  // left waiting unseen.
  XFlush(display);
  if (XEventsQueued(display, QueuedAlready) == 0) {
    pollfd ready[3] = {{fd_, POLLIN, 0}, {QuitSignalFd(), POLLIN, 0}, {alsoFd_, POLLIN, 0}};
    poll(ready, std::size(ready), timeoutMs);
  }
  SDL_PumpEvents();
  return TakeQueued(event);
#else
  return false;
#endif
}

}  // namespace tolvar
