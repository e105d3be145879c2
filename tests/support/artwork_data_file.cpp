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

const datatool::DataFileImage& ArtworkDataFileImage()
{
  static const std::unique_ptr<datatool::DataFileImage> image = datatool::FromBytes(
      {reinterpret_cast<const std::uint8_t*>(ArtworkDataFileBytes().data()), ArtworkDataFileBytes().size()});
  return *image;
}

}  // namespace tolvar::testing
