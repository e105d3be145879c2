#include "support/artwork_data_file.h"

#include "support/temp_dir.h"
#include "tolvar-data/art/artwork.h"

namespace tolvar::testing {

const std::string& ArtworkDataFileBytes()
{
  static const std::string bytes = [] {
    const std::vector<std::uint8_t> made = datatool::ToBytes(*art::MakeArtwork());
    return std::string(made.begin(), made.end());
  }();
  return bytes;
}

void WriteArtworkDataFile(const std::filesystem::path& file) { WriteFileBytes(file, ArtworkDataFileBytes()); }

}  // namespace tolvar::testing
