#include "common/session_replays.h"

#include <algorithm>

#include "files/native_files.h"
#include "replay/replay_parser.h"

namespace tolvar {

namespace fs = std::filesystem;

fs::path NewSessionReplayPath(const fs::path& folder, const std::tm& began)
{
  std::error_code ignored;
  for (int n = 1;; ++n) {
    const fs::path path = folder / PathFromUtf8(SessionReplayName(began, n));
    if (!fs::exists(fs::symlink_status(path, ignored))) return path;
  }
}

bool ScoreEntered(const fs::path& replayFile)
{
  Replay replay;
  ReplayError error;
  return ReadReplayFile(replayFile, replay, error) && TableChanged(replay);
}

std::vector<std::string> PruneSessionReplays(const fs::path& folder, int kept)
{
  std::vector<std::string> names;
  if (const auto listed = FolderEntryNames(folder)) names = *listed;
  std::erase_if(names, [](const std::string& name) { return !name.ends_with(kReplayFileExtension); });
  std::sort(names.rbegin(), names.rend());
  std::vector<std::string> removed;
  int others = 0;
  for (const std::string& name : names) {
    const fs::path path = folder / PathFromUtf8(name);
    if (ScoreEntered(path)) continue;
    if (++others <= kept) continue;
    std::error_code error;
    if (fs::remove(path, error)) removed.push_back(name);
  }
  return removed;
}

}  // namespace tolvar
