// Our real data file, as `tolvar-data make` writes it, for tests that want
// the game's own pictures, font and levels.
#pragma once

#include <filesystem>
#include <string>

#include "tolvar-data/data_file_image.h"

namespace tolvar::testing {

// The file's 869,272 bytes, made once per test program.
const std::string& ArtworkDataFileBytes();
void WriteArtworkDataFile(const std::filesystem::path& file);
// Those bytes read back as the tool reads a data file (its pictures, font
// and levels as records), once per test program.
const datatool::DataFileImage& ArtworkDataFileImage();

}  // namespace tolvar::testing
