// The window's input while it plays a replay (tolvar --replay): every wait
// ends where the recording's ended, on the real clock, with what it
// brought. Of the player's keys only the window's own (F11, F12,
// Alt+Enter) count; closing the window stops the replay and the program.
#pragma once

#include <SDL.h>

#include <optional>

#include "host/window/keyboard_input.h"
#include "machine/host.h"
#include "replay/replay_playback.h"

namespace tolvar {

class ReplayInput {
 public:
  explicit ReplayInput(ReplayPlayback& playback) : playback_(playback) {}

  // At the start of a wait: when it is to end.
  void BeginWait(const MachineLink& machine, MachineTime now, MachineTime deadline)
  {
    due_ = playback_.WaitEnd(machine.Polls(), now, deadline);
  }
  MachineTime NextDue() const { return due_; }
  // Once machine time stands there: the wait's input. Always true: the
  // wait ends.
  bool Deliver(MachineLink& machine);

  // A key of the player: the window's command, if it is one.
  std::optional<WindowCommand> KeyDown(const SDL_KeyboardEvent& event) const;

  // The window was closed or the process told to end.
  void Stop() { playback_.Stop(); }

 private:
  ReplayPlayback& playback_;
  MachineTime due_ = kForever;
};

}  // namespace tolvar
