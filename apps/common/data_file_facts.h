// What a replay needs to know of a folder's data file: which file the
// program would open, its bytes and best-score table, and a fingerprint of
// all its other bytes (the artwork), so that a replay played on other
// artwork can say so.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "replay/replay.h"

namespace tolvar {

struct DataFileFacts {
  std::filesystem::path Path;
  std::vector<std::uint8_t> Bytes;  // the whole file, as it was read
  ReplayTable Table{};
  std::string Artwork;
};

// Reads the folder's data file, for reading alone: false with the reason
// when there is none of the right length that can be read (a folder, a
// FIFO or a device in its place is none).
bool ReadDataFileFacts(const std::filesystem::path& folder, DataFileFacts& facts, std::string& error);

// The table the folder's data file holds now, if it can be read.
std::optional<ReplayTable> ReadDataFileTable(const std::filesystem::path& folder);

// The file's bytes with `table` in the table's place.
std::vector<std::uint8_t> WithTable(std::vector<std::uint8_t> bytes, const ReplayTable& table);

}  // namespace tolvar
