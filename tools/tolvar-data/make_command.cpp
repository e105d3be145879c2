#include "tolvar-data/art/artwork.h"
#include "tolvar-data/commands.h"
#include "tolvar-data/file_io.h"

namespace tolvar::datatool {

void MakeDataFile(const std::filesystem::path& file, bool force, art::Language language)
{
  if (!force) RefuseToOverwrite(file);
  WriteFileAtomically(file, ToBytes(*art::MakeArtwork(language)));
}

}  // namespace tolvar::datatool
