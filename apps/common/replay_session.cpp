/*
 * Plays a replay against a throwaway copy of the data file and judges the outcome. Prepare reads
 * the replay and the data file, writes the copy with the recorded table in it, and points the
 * machine's configuration at the copy. The caller then runs the program with Playback as its
 * input, and Finish compares how it ended with the recorded end. Playback and Finish need a
 * Prepare that succeeded, since the playback object is made at its end.
 */
#include "common/replay_session.h"

#include <cstdio>
#include <system_error>

#include "datafile/layout.h"
#include "files/native_files.h"
#include "files/shown_text.h"
#include "files/whole_file.h"
#include "replay/replay_parser.h"

namespace tolvar {

ReplaySession::~ReplaySession()
{
  // Empty until Prepare has made the folder, so there is nothing to remove before that. The error
  // code keeps remove_all from throwing out of a destructor.
  if (privateFolder_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(privateFolder_, ignored);
}

std::string ReplaySession::Where(int line) const
{
  // Appended piece by piece: GCC's -Wrestrict misreads `":" + std::string&&`.
  std::string where = ShownPath(replayPath_);
  if (line > 0) {
    where += ':';
    where += std::to_string(line);
  }
  where += ": ";
  return where;
}

bool ReplaySession::Prepare(const std::filesystem::path& replayPath, const std::filesystem::path& temporaryFolder,
                            MachineConfig& config, std::string& error)
{
  // Set first, because Where names this path if the read fails.
  replayPath_ = replayPath;
  ReplayError bad;
  if (!ReadReplayFile(replayPath, replay_, bad)) {
    error = Where(bad.Line) + bad.Message;
    return false;
  }
  DataFileFacts facts;
  if (!ReadDataFileFacts(config.CurrentDirectory, facts, error)) {
    error = "the replay needs the data file it was recorded on: " + error;
    return false;
  }
  // Other artwork earns a warning only; the replay is still played.
  if (facts.Artwork != replay_.Header.Artwork) {
    std::fprintf(stderr, "%s: the data file's artwork differs from the one %s was recorded on (%s, not %s)\n",
                 program_.c_str(), ShownPath(replayPath).c_str(), facts.Artwork.c_str(),
                 ShownText(replay_.Header.Artwork).c_str());
  }

  const std::optional<std::filesystem::path> made = MakeTemporaryFolder(temporaryFolder, "tolvar-replay-");
  if (!made) {
    error = "cannot make a folder in " + ShownPath(temporaryFolder) + " for the replay's copy of the data file";
    return false;
  }
  // Kept at once, so the destructor removes the folder even when writing the copy fails.
  privateFolder_ = *made;
  // Named as the player's is, so the program finds it as it would.
  const std::filesystem::path copy = privateFolder_ / facts.Path.filename();
  if (std::string failure = WriteWholeFile(copy, WithTable(std::move(facts.Bytes), replay_.Header.Table));
      !failure.empty()) {
    error = "cannot make the replay's copy of the data file: " + failure;
    return false;
  }

  // This replaces the whole configuration, so the folder has to be set after it.
  config = SessionConfig(replay_.Header);
  config.CurrentDirectory = privateFolder_;
  playback_ = std::make_unique<ReplayPlayback>(replay_);
  return true;
}

int ReplaySession::Finish(Machine& machine, int status, std::string& error)
{
  // CheckEnd is skipped when playback has already failed, so the first error is the one reported.
  // The table is read from the copy, which exists until this object is destroyed.
  const bool inStep = !playback_->Error() &&
                      playback_->CheckEnd(machine.Polls(), machine.Now(), status, ReadDataFileTable(privateFolder_));
  if (inStep) return status;
  const ReplayError& failure = *playback_->Error();
  error = Where(failure.Line) + failure.Message;
  return kReplayFailedExitStatus;
}

}  // namespace tolvar
