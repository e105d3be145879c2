// --replay FILE: a replay made ready to play on the data file of a folder,
// and its outcome checked at the end.
//
// tolvar-run plays on that file itself (InPlace): the replay's table goes
// into it before the program starts, and the table it had before comes
// back when the replay fails, so a failed replay changes nothing. tolvar
// plays on a private copy in a temporary folder (PrivateCopy), so watching
// a replay never changes the player's own file.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/data_file_facts.h"
#include "machine/machine.h"
#include "replay/replay.h"
#include "replay/replay_playback.h"

namespace tolvar {

enum class ReplayDataFile { InPlace, PrivateCopy };

class ReplaySession {
 public:
  // `program` prefixes what is said on standard error.
  explicit ReplaySession(std::string program) : program_(std::move(program)) {}
  ~ReplaySession();
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  // Reads the replay, prepares the data file of `config`'s current folder
  // and sets `config` as the recorded session's. False with the reason
  // ("FILE:LINE: ..." for a bad replay), and nothing changed.
  bool Prepare(const std::filesystem::path& replayPath, ReplayDataFile where, MachineConfig& config,
               std::string& error);
  ReplayPlayback& Playback() { return *playback_; }

  // After the program: `status`, or kReplayFailedExitStatus with the
  // reason when the replay went out of step or ended otherwise than
  // recorded (and then the table of an InPlace file is put back).
  int Finish(Machine& machine, int status, std::string& error);

 private:
  std::string Where(int line) const;

  std::string program_;
  std::filesystem::path replayPath_;
  Replay replay_;
  std::unique_ptr<ReplayPlayback> playback_;
  DataFileFacts played_;
  std::optional<ReplayTable> tableBefore_;
  std::filesystem::path privateFolder_;
};

}  // namespace tolvar
