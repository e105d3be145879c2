// Reads a replay's text (docs/replays.md). Everything is checked before a
// replay plays: the format's and the program's version, every field's
// range, the order of waits and times, and that the file ends with its end
// line (a file without one was cut short).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "replay/replay.h"

namespace tolvar {

// The longest replay read: 128 MiB, over three million lines, more than
// three days of a key held down (10.9 repeats a second, each a line). A
// longer file is refused before it is read.
inline constexpr std::uint64_t kLargestReplayBytes = 128ULL * 1024 * 1024;

// False with the first error and its line when the text is no replay that
// this program can play.
bool ParseReplay(std::string_view text, Replay& replay, ReplayError& error);

// The same for a file; a file that cannot be read, is no regular file
// (a folder, a FIFO, a device) or is longer than kLargestReplayBytes is an
// error of line 0.
bool ReadReplayFile(const std::filesystem::path& path, Replay& replay, ReplayError& error);

}  // namespace tolvar
