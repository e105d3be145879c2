// Our real data file, as `tolvar-data make` writes it, for tests that want
// the game's own pictures, font and levels: lettered in Dutch, the game's
// own language, unless a test asks for English.
#pragma once

#include <filesystem>
#include <string>

#include "tolvar-data/art/language.h"
#include "tolvar-data/data_file_image.h"

namespace tolvar::testing {

// The file's 869,272 bytes, made once per test program and language.
const std::string& ArtworkDataFileBytes(art::Language language = art::kGameLanguage);
void WriteArtworkDataFile(const std::filesystem::path& file, art::Language language = art::kGameLanguage);
// Those bytes read back as the tool reads a data file (its pictures, font
// and levels as records), once per test program and language.
const datatool::DataFileImage& ArtworkDataFileImage(art::Language language = art::kGameLanguage);

}  // namespace tolvar::testing
