/*
 * Draws the artwork and writes it as a data file. The refusal comes before the drawing, and the
 * lock is held until the write ends.
 */
#include <vector>

#include "tolvar-data/art/artwork.h"
#include "tolvar-data/commands.h"
#include "tolvar-data/file_io.h"

namespace tolvar::datatool {

void MakeDataFile(const std::filesystem::path& file, bool force, art::Language language)
{
  if (!force) RefuseToOverwrite(file);
  const std::vector<std::uint8_t> bytes = ToBytes(*art::MakeArtwork(language));
  const auto lock = LockForReplacing(file);
  WriteFileAtomically(file, bytes);
}

}  // namespace tolvar::datatool
