// What the programs that keep a player's sessions (tolvar-play, tolvar
// --session-replays, the page) share about them: how a session's replay
// is named, how many of the sessions in which no score entered the table
// are kept, and the best score a session entered, as its replay tells it
// (the best of the entries its end table holds that its start table did
// not), which tolvar --list and the page show of each.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "replay/replay.h"

namespace tolvar {

// Of the sessions in which no score entered the table, the newest this
// many are kept.
inline constexpr int kKeptOtherSessions = 10;
inline constexpr std::string_view kReplayFileExtension = ".tolvar-replay";

// The name of the replay of a session begun at `began`, local time:
// YYYY-MM-DD-HHMMSS, then -2, -3, ... for the `n`-th of that name.
std::string SessionReplayName(const std::tm& began, int n = 1);

// A session in which a score entered the table: its replay ends with
// another table than it began with (a replay whose end table could not be
// read holds none).
bool TableChanged(const Replay& replay);

// The table a session's replay ends with, once its program has ended with
// `status`: a program writes its table only at a shutdown, which an ended
// program (status 0) went through, so its start table with the entries
// this run added, placed as its shutdown placed them. The data file itself
// may hold another program's scores too, merged meanwhile, which the
// replay, played on a copy of its start table, can never end with.
ReplayTable SessionEndTable(const ReplayTable& startTable, int status);

struct SessionBestScore {
  bool EndTableRead = false;           // the end line holds a table
  std::optional<std::uint16_t> Score;  // the best the session added
  std::string Name;                    // its name, in UTF-8, escaped
};

SessionBestScore BestScoreAdded(const Replay& replay);

}  // namespace tolvar
