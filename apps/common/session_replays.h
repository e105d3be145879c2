// --session-replays FOLDER: what the launcher tolvar-play does on Linux,
// for a game started from a shortcut (the Windows Start menu's): every
// session is recorded into FOLDER under the local time it began, and
// afterwards, of the replays there, those of sessions in which a score
// entered the table are kept, and of the others the ten newest.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "common/kept_sessions.h"

namespace tolvar {

// A name in `folder` for a session begun at `began`: YYYY-MM-DD-HHMMSS,
// then -2, -3, ... when that is taken.
std::filesystem::path NewSessionReplayPath(const std::filesystem::path& folder, const std::tm& began);

// A session whose replay ends with another table than it began with, by
// its `table` and `end` lines, whichever build recorded it; a replay cut
// short (no end line), one whose end holds no table, or an unreadable one
// holds none.
bool ScoreEntered(const std::filesystem::path& replayFile);

// Of the replays in `folder`, those of sessions in which no score entered
// the table, beyond the `kept` newest (by name, as the names hold the
// time), are removed: their names.
std::vector<std::string> PruneSessionReplays(const std::filesystem::path& folder, int kept = kKeptOtherSessions);

}  // namespace tolvar
