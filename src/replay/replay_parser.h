// Reads a replay's text (docs/replays.md). Everything is checked before a
// replay plays: the format's and the program's version, every field's
// range, the order of waits and times, and that the file ends with its end
// line (a file without one was cut short).
#pragma once

#include <filesystem>
#include <string_view>

#include "replay/replay.h"

namespace tolvar {

// False with the first error and its line when the text is no replay that
// this program can play.
bool ParseReplay(std::string_view text, Replay& replay, ReplayError& error);

// The same for a file; an unreadable file is an error of line 0.
bool ReadReplayFile(const std::filesystem::path& path, Replay& replay, ReplayError& error);

}  // namespace tolvar
