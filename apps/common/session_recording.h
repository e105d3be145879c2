// --record FILE: the replay of a whole session, with the header made from
// the machine's configuration and the data file of its current folder, and
// the end line once the program is over, with the table this run left.
#pragma once

#include <filesystem>
#include <string>

#include "machine/machine.h"
#include "replay/replay_writer.h"

namespace tolvar {

class SessionRecording {
 public:
  // Whether `path` may take a replay, before anything is written: false
  // with the reason for one that names no file to record into (a folder,
  // a FIFO, a device) or that is the data file of `config`'s current
  // folder under any name (by device and file number: a link, a second
  // name), which the replay would replace.
  static bool CheckPath(const std::filesystem::path& path, const MachineConfig& config, std::string& error);

  // Opens `path` (checked) for a session of `config`; false with the
  // reason (no data file to record on, a file that cannot be written).
  bool Start(const std::filesystem::path& path, const MachineConfig& config, std::string& error);
  // From now on the machine's input is recorded.
  void Attach(Machine& machine) { machine.ObserveInput(&writer_); }
  // After the program: the end line. The recording's failure, if any.
  std::string Finish(Machine& machine, int status);

 private:
  ReplayWriter writer_;
  ReplayTable startTable_{};
};

}  // namespace tolvar
