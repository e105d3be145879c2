/*
 * Makes each language's data file on first request and keeps it in static maps. The parsed image
 * is built from the same cached bytes.
 */
#include "support/artwork_data_file.h"

#include <map>
#include <memory>

#include "support/temp_dir.h"
#include "tolvar-data/art/artwork.h"

namespace tolvar::testing {

const std::string& ArtworkDataFileBytes(art::Language language)
{
  static std::map<art::Language, std::string> made;
  auto [at, isNew] = made.try_emplace(language);
  if (isNew) {
    const std::vector<std::uint8_t> bytes = datatool::ToBytes(*art::MakeArtwork(language));
    at->second.assign(bytes.begin(), bytes.end());
  }
  // Map elements stay in place when another language is added, so references handed out earlier
  // remain valid.
  return at->second;
}

void WriteArtworkDataFile(const std::filesystem::path& file, art::Language language)
{
  WriteFileBytes(file, ArtworkDataFileBytes(language));
}

const datatool::DataFileImage& ArtworkDataFileImage(art::Language language)
{
  static std::map<art::Language, std::unique_ptr<datatool::DataFileImage>> images;
  // A language not asked for before gets a null pointer here, which marks its image as still to be
  // made.
  std::unique_ptr<datatool::DataFileImage>& image = images[language];
  if (image == nullptr) {
    const std::string& bytes = ArtworkDataFileBytes(language);
    image = datatool::FromBytes({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  }
  return *image;
}

}  // namespace tolvar::testing
