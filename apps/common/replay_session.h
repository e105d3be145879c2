// --replay FILE: a replay made ready to play on a private copy of a
// folder's data file, and its outcome checked at the end.
//
// Both programs play every replay on a copy in a temporary folder of its
// own, with the replay's table in it, so that a replay never opens the
// player's data file for writing: however the run ends (out of step,
// stopped, killed), the player's table is as it was. The copy goes when
// the session does.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "common/data_file_facts.h"
#include "machine/machine.h"
#include "replay/replay.h"
#include "replay/replay_playback.h"

namespace tolvar {

class ReplaySession {
 public:
  // `program` prefixes what is said on standard error.
  explicit ReplaySession(std::string program) : program_(std::move(program)) {}
  ~ReplaySession();
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  // Reads the replay and the data file of `config`'s current folder, makes
  // the private copy in a new folder inside `temporaryFolder`, and sets
  // `config` as the recorded session's, in the copy's folder. False with
  // the reason ("FILE:LINE: ..." for a bad replay), and nothing changed.
  bool Prepare(const std::filesystem::path& replayPath, const std::filesystem::path& temporaryFolder,
               MachineConfig& config, std::string& error);
  ReplayPlayback& Playback() { return *playback_; }
  // The machine time at which the recorded program ended: how long the
  // replay runs.
  MachineTime EndsAt() const { return replay_.End.At; }

  // After the program: `status`, or kReplayFailedExitStatus with the
  // reason when the replay went out of step or ended otherwise than
  // recorded.
  int Finish(Machine& machine, int status, std::string& error);

 private:
  std::string Where(int line) const;

  std::string program_;
  std::filesystem::path replayPath_;
  Replay replay_;
  std::unique_ptr<ReplayPlayback> playback_;
  std::filesystem::path privateFolder_;
};

}  // namespace tolvar
