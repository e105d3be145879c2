#include "common/replay_session.h"

#include <cstdio>
#include <system_error>

#include "datafile/layout.h"
#include "files/native_files.h"
#include "replay/replay_parser.h"

namespace tolvar {

ReplaySession::~ReplaySession()
{
  if (privateFolder_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(privateFolder_, ignored);
}

std::string ReplaySession::Where(int line) const
{
  // Appended piece by piece: GCC's -Wrestrict misreads `":" + std::string&&`.
  std::string where = replayPath_.string();
  if (line > 0) {
    where += ':';
    where += std::to_string(line);
  }
  where += ": ";
  return where;
}

bool ReplaySession::Prepare(const std::filesystem::path& replayPath, ReplayDataFile where, MachineConfig& config,
                            std::string& error)
{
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
  if (facts.Artwork != replay_.Header.Artwork) {
    std::fprintf(stderr, "%s: the data file's artwork differs from the one %s was recorded on (%s, not %s)\n",
                 program_.c_str(), replayPath.string().c_str(), facts.Artwork.c_str(), replay_.Header.Artwork.c_str());
  }

  played_ = facts;
  std::filesystem::path folder = config.CurrentDirectory;
  if (where == ReplayDataFile::PrivateCopy) {
    const std::optional<std::filesystem::path> made =
        MakeTemporaryFolder(std::filesystem::temp_directory_path(), "tolvar-replay-");
    if (!made) {
      error = "cannot make a temporary folder for the replay's data file";
      return false;
    }
    privateFolder_ = *made;
    folder = privateFolder_;
    played_.Path = privateFolder_ / kDataFileName;
    std::error_code copyError;
    if (!std::filesystem::copy_file(facts.Path, played_.Path, copyError)) {
      error = "cannot copy the data file for the replay: " + copyError.message();
      return false;
    }
  } else {
    tableBefore_ = facts.Table;
  }
  if (!WriteDataFileTable(played_.Path, replay_.Header.Table, error)) return false;

  config = SessionConfig(replay_.Header);
  config.CurrentDirectory = folder;
  playback_ = std::make_unique<ReplayPlayback>(replay_);
  return true;
}

int ReplaySession::Finish(Machine& machine, int status, std::string& error)
{
  const bool inStep = !playback_->Error() && playback_->CheckEnd(machine.Polls(), machine.Now(), status,
                                                                 ReadDataFileTable(played_.Path.parent_path()));
  if (inStep) return status;
  const ReplayError& failure = *playback_->Error();
  error = Where(failure.Line) + failure.Message;
  if (tableBefore_) {
    std::string restoreError;
    if (!WriteDataFileTable(played_.Path, *tableBefore_, restoreError)) error += "; " + restoreError;
  }
  return kReplayFailedExitStatus;
}

}  // namespace tolvar
