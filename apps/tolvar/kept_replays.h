// The replays kept of a player's sessions (--session-replays FOLDER, and
// tolvar-play's replays/): what --list shows of each, newest first and
// numbered as --watch N takes them. Each line's facts come from the
// replay's own lines: the length from its end line, the session's best
// score from the entries its end table holds that its start table did
// not; the date and time it began from its name, which the recording gave
// it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "machine/machine_time.h"

namespace tolvar {

// The folder of kept replays, in the current folder, when no
// --session-replays names one: where tolvar-play and the Windows shortcut
// keep them.
inline constexpr const char* kKeptReplaysFolder = "replays";

struct KeptReplay {
  std::filesystem::path Path;
  std::string Name;   // the file's name, as the system gives it (UTF-8)
  std::string Began;  // "2025-03-04 21:15", when the name holds the time
  // What the replay's lines tell, when it can be watched.
  std::optional<MachineTime> Length;
  bool EndTableRead = false;
  std::optional<std::uint16_t> BestScore;  // the best the session added
  std::string BestName;                    // its name, in UTF-8, escaped
  // Why it cannot be watched ("cut short: ..."), or empty.
  std::string Problem;
};

// The replays in `folder`, newest first; none when it holds none (or is
// no folder).
std::vector<KeptReplay> KeptReplays(const std::filesystem::path& folder);

// The list as --list prints it, numbered from 1.
std::string KeptReplaysListing(const std::filesystem::path& folder, const std::vector<KeptReplay>& replays);

}  // namespace tolvar
