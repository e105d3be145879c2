// Our real data file, as `tolvar-data make` writes it, for tests that want
// the game's own pictures, font and levels.
#pragma once

#include <filesystem>
#include <string>

namespace tolvar::testing {

// The file's 869,272 bytes, made once per test program.
const std::string& ArtworkDataFileBytes();
void WriteArtworkDataFile(const std::filesystem::path& file);

}  // namespace tolvar::testing
