#include "host/window/event_wait.h"

#include <SDL_config.h>
#include <SDL_syswm.h>
// Where SDL reaches X11; elsewhere (Windows) the wait goes through SDL.
#ifdef SDL_VIDEO_DRIVER_X11
#include <X11/Xlib.h>
#include <poll.h>

#include <ctime>
#endif
#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "host/window/quit_signals.h"

namespace tolvar {

namespace {

// Where only SDL can wait, a quit signal is seen after at most this long.
constexpr int kLongestSdlWaitMs = 250;
constexpr std::int64_t kNsPerMs = 1'000'000;

[[maybe_unused]] bool TakeQueued(SDL_Event& event)
{
  return SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

}  // namespace

void EventWait::Attach([[maybe_unused]] SDL_Window* window, int alsoFd)
{
#ifdef __linux__
  // The kernel may end this thread's sleeps up to 50 µs late by default,
  // to wake it together with other timers; a frame's wait ends on time.
  constexpr unsigned long kTimerSlackNs = 1;
  prctl(PR_SET_TIMERSLACK, kTimerSlackNs);
#endif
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

bool EventWait::Next(SDL_Event& event, Steady::time_point until)
{
  const std::int64_t leftNs =
      std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::nanoseconds>(until - Steady::now()).count());
  if (display_ == nullptr) {
    const auto leftMs = static_cast<int>(std::min<std::int64_t>((leftNs + kNsPerMs - 1) / kNsPerMs, kLongestSdlWaitMs));
    return SDL_WaitEventTimeout(&event, leftMs) != 0;
  }
#ifdef SDL_VIDEO_DRIVER_X11
  // What came before, and what SDL's pump asked for goes out.
  if (TakeQueued(event)) return true;
  auto* display = static_cast<Display*>(display_);
  XFlush(display);
  // Nothing Xlib already read is left waiting unseen; the connection, the
  // quit pipe and the other descriptor wake the one sleep at once.
  if (XEventsQueued(display, QueuedAlready) == 0) {
    constexpr std::int64_t kNsPerSecond = 1'000'000'000;
    pollfd ready[3] = {{fd_, POLLIN, 0}, {QuitSignalFd(), POLLIN, 0}, {alsoFd_, POLLIN, 0}};
    const timespec left{static_cast<std::time_t>(leftNs / kNsPerSecond), static_cast<long>(leftNs % kNsPerSecond)};
    // The time up with nothing come: nothing to pump.
    if (ppoll(ready, std::size(ready), &left, nullptr) <= 0) return false;
  }
  SDL_PumpEvents();
  return TakeQueued(event);
#else
  return false;
#endif
}

}  // namespace tolvar
