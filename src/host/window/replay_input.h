// The window's input while it plays a replay (tolvar --replay): every wait
// ends where the recording's ended, with what it brought, at the pace the
// watcher chooses (host/common/replay_viewer.h: the speed, the idle waits
// skipped, pause and step). Of the player's keys only the window's own
// (F11, F12, Alt+Enter) and the watcher's count; closing the window, Esc
// or Q stops the replay and the program.
#pragma once

#include <SDL.h>

#include <optional>

#include "host/common/replay_viewer.h"
#include "host/common/replay_watch.h"
#include "host/window/keyboard_input.h"

namespace tolvar {

// The watch's input and pace are the host kit's (ReplayWatch); the keys
// are the window's.
class ReplayInput : public ReplayWatch {
 public:
  using ReplayWatch::ReplayWatch;

  // A key of the player: the window's command or the watcher's, if it is
  // one.
  struct Pressed {
    std::optional<WindowCommand> Window;
    std::optional<ViewerCommand> Viewer;
  };
  Pressed KeyDown(const SDL_KeyboardEvent& event) const;
};

}  // namespace tolvar
