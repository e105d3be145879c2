// Plays a replay's input into a machine, for a host to ask at every wait:
// WaitEnd says when the recorded wait ended (its deadline, unless the
// replay holds a line for it), and once machine time stands there,
// HandOver gives the machine what the wait brought. Where the program
// cannot be where the recording was (a wait that began after its recorded
// end, or ends past its deadline, or waits for a key that the replay never
// gives), the replay is out of step: the error names the replay's line and
// the run ends at once with kReplayFailedExitStatus, before anything more
// happens.
#pragma once

#include <cstdint>
#include <optional>

#include "machine/host.h"
#include "replay/replay.h"

namespace tolvar {

class ReplayPlayback {
 public:
  explicit ReplayPlayback(const Replay& replay) : replay_(replay) {}

  // For wait number `poll` that begins at `now`: the moment it ends.
  MachineTime WaitEnd(std::uint64_t poll, MachineTime now, MachineTime deadline);
  // Hands over the input that the wait of the last WaitEnd brought.
  void HandOver(MachineLink& machine);

  // The machine time of the replay's end line: its length.
  MachineTime EndTime() const { return replay_.End.At; }

  // The watcher stopped the replay (closed its window): nothing more is
  // handed over or checked.
  void Stop() { stopped_ = true; }

  // After the program, unless stopped: whether it ended where and as the
  // replay's end line says, with the table its data file holds now.
  bool CheckEnd(std::uint64_t polls, MachineTime at, int status, const std::optional<ReplayTable>& table);

  // Why the replay stopped the run, or why its end differs.
  const std::optional<ReplayError>& Error() const { return error_; }

 private:
  [[noreturn]] void OutOfStep(int line, const std::string& message);

  const Replay& replay_;
  std::size_t next_ = 0;      // the first event not handed over
  std::size_t dueUntil_ = 0;  // the events of the current wait end here
  bool stopped_ = false;
  std::optional<ReplayError> error_;
};

}  // namespace tolvar
