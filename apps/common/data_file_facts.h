// What a replay needs to know of a folder's data file: which file the
// program would open, its best-score table, and a fingerprint of all its
// other bytes (the artwork), so that a replay played on other artwork can
// say so.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "replay/replay.h"

namespace tolvar {

struct DataFileFacts {
  std::filesystem::path Path;
  ReplayTable Table{};
  std::string Artwork;
};

// False with the reason when `folder` holds no data file of the right
// length that can be read.
bool ReadDataFileFacts(const std::filesystem::path& folder, DataFileFacts& facts, std::string& error);

// The table the folder's data file holds now, if it can be read.
std::optional<ReplayTable> ReadDataFileTable(const std::filesystem::path& folder);

// Writes `table` into the data file `file`, in its place and nothing else.
bool WriteDataFileTable(const std::filesystem::path& file, const ReplayTable& table, std::string& error);

}  // namespace tolvar
