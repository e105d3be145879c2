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
#include "host/window/keyboard_input.h"
#include "machine/host.h"
#include "replay/replay_playback.h"

namespace tolvar {

class ReplayInput {
 public:
  ReplayInput(ReplayPlayback& playback, int speed, bool skipIdle)
      : playback_(playback), viewer_(playback.EndTime(), speed, skipIdle)
  {
  }

  // At the start of a wait: when it is to end.
  void BeginWait(const MachineLink& machine, MachineTime now, MachineTime deadline, WaitReason reason)
  {
    due_ = playback_.WaitEnd(machine.Polls(), now, deadline);
    viewer_.BeginWait(reason, now, due_);
  }
  MachineTime NextDue() const { return due_; }
  // How the wait under way goes on: paced, jumped to NextDue or held;
  // once stopped, the program ends on the clock.
  ViewedWait How() const { return stopped_ ? ViewedWait::Paced : viewer_.Wait(); }
  // Once machine time stands there: the wait's input. Always true: the
  // wait ends.
  bool Deliver(MachineLink& machine);

  // A key of the player: the window's command or the watcher's, if it is
  // one.
  struct Pressed {
    std::optional<WindowCommand> Window;
    std::optional<ViewerCommand> Viewer;
  };
  Pressed KeyDown(const SDL_KeyboardEvent& event) const;

  ReplayViewer& Viewer() { return viewer_; }
  const ReplayViewer& Viewer() const { return viewer_; }

  // The window was closed or the process told to end.
  void Stop()
  {
    playback_.Stop();
    stopped_ = true;
  }
  bool Stopped() const { return stopped_; }

 private:
  ReplayPlayback& playback_;
  ReplayViewer viewer_;
  MachineTime due_ = kForever;
  bool stopped_ = false;
};

}  // namespace tolvar
