// The page's replays, for its program (main.cpp): every session recorded
// as tolvar --record records one and handed to the page when it ends
// (which keeps it and offers to save it), and a replay the player chose,
// checked and made ready to play on a private copy of the data file, in
// memory and with the replay's table, so that watching never touches the
// data file the page keeps.
//
// Files through the C library alone: the standard library's streams and
// std::filesystem would more than double the program the page loads.
#pragma once

#include <memory>
#include <string>

#include "machine/machine.h"
#include "replay/replay.h"
#include "replay/replay_playback.h"
#include "replay/replay_writer.h"

namespace tolvar {

class PageRecording {
 public:
  // Records a session of `config`, whose data file is in its current
  // folder; false (said on the console) when it cannot.
  bool Start(const MachineConfig& config);
  void Attach(Machine& machine) { machine.ObserveInput(&writer_); }
  // After the program: the end line, and the page takes the replay.
  void Finish(Machine& machine, int status);

 private:
  ReplayWriter writer_;
  std::string path_;
  ReplayTable startTable_{};
};

class ChosenReplay {
 public:
  ChosenReplay() = default;
  ~ChosenReplay();
  ChosenReplay(const ChosenReplay&) = delete;
  ChosenReplay& operator=(const ChosenReplay&) = delete;

  // The replay the player chose on the page, read and checked, and its
  // data file made from the one in `dataFolder` in a folder of its own;
  // false when it cannot be watched, and the page has been told why.
  bool Take(const std::string& dataFolder);
  const MachineConfig& Config() const { return config_; }
  ReplayPlayback& Playback() { return *playback_; }
  // After the program: whether it ended where and as the replay says;
  // else why not, escaped, in `message`.
  bool Finish(Machine& machine, int status, std::string& message);

 private:
  bool Refuse(const std::string& why) const;

  std::string name_;
  Replay replay_;
  std::unique_ptr<ReplayPlayback> playback_;
  MachineConfig config_;
  std::string folder_;
};

}  // namespace tolvar
