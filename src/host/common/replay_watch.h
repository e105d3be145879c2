// A replay watched on a host on the real clock (the window, the page): the
// recording's input handed over at the end of each wait, where the
// recording's wait ended, at the pace the watcher chooses (replay_viewer.h:
// the speed, the idle waits skipped, pause and step). The host asks at the
// start of every wait (BeginWait), sleeps on its paced clock towards
// NextDue or jumps there as How says, and hands the input over there
// (Deliver). The host's own keys are its affair.
#pragma once

#include "host/common/paced_clock.h"
#include "host/common/replay_viewer.h"
#include "machine/host.h"
#include "replay/replay_playback.h"

namespace tolvar {

class ReplayWatch {
 public:
  ReplayWatch(ReplayPlayback& playback, int speed, bool skipIdle)
      : playback_(playback), viewer_(playback.EndTime(), speed, skipIdle)
  {
  }

  // At the start of a wait: when it is to end.
  void BeginWait(const MachineLink& machine, MachineTime now, MachineTime deadline, WaitReason reason);
  MachineTime NextDue() const { return due_; }
  // How the wait under way goes on: paced, jumped to NextDue or held;
  // once stopped, the program ends on the clock.
  ViewedWait How() const { return stopped_ ? ViewedWait::Paced : viewer_.Wait(); }
  // Once machine time stands there: the wait's input. Always true: the
  // wait ends.
  bool Deliver(MachineLink& machine);

  // Where the replay stands for its title or banner, with machine time at
  // `now` and the real clock at `realNow`: within a wait, as far as the
  // real clock has come towards its end; at the end, where it ended.
  MachineTime Place(MachineTime now, MachineTime realNow) const;

  ReplayViewer& Viewer() { return viewer_; }
  // The host's paced clock as the watcher's state has it: at the speed,
  // and standing still while paused or between steps.
  void PaceClock(PacedClock& clock) const;
  const ReplayViewer& Viewer() const { return viewer_; }

  // The watcher stopped watching (closed the window, left the page):
  // nothing more is handed over.
  void Stop();
  bool Stopped() const { return stopped_; }

 private:
  ReplayPlayback& playback_;
  ReplayViewer viewer_;
  MachineTime due_ = kForever;
  bool stopped_ = false;
};

}  // namespace tolvar
