#include "common/session_replays.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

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
  // From the two tables' lines alone: a replay that this build would not
  // play (another program version's, one with a line it does not know)
  // still tells whether its session entered a score, and that one is
  // kept, not pruned as a session without one.
  std::ifstream in(replayFile, std::ios::binary);
  std::string line;
  std::string start;
  std::string end;
  std::uint64_t read = 0;
  while (read <= kLargestReplayBytes && std::getline(in, line)) {
    read += line.size() + 1;
    if (start.empty() && line.starts_with("table ")) start = line.substr(6);
    if (line.starts_with("end ")) {
      // end WAITS TIME STATUS TABLE
      std::size_t at = 0;
      for (int word = 0; word < 4 && at != std::string::npos; ++word) at = line.find(' ', at + 1);
      end = at == std::string::npos ? std::string() : line.substr(at + 1);
    }
  }
  return !start.empty() && !end.empty() && end != "none" && end != start;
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
