#include <algorithm>
#include <stdexcept>

#include "datafile/layout.h"
#include "tolvar-data/commands.h"
#include "tolvar-data/file_io.h"
#include "tolvar-data/relabelling.h"
#include "tolvar-data/tool_error.h"

namespace tolvar::datatool {

namespace fs = std::filesystem;

void RelabelDataFile(const fs::path& file, art::Language language, std::ostream& report, std::ostream& warnings)
{
  // From before the table is read until the new file is in: a game that
  // writes its table meanwhile writes it into the file read here, or,
  // after the rename, into the new one.
  const auto lock = LockForReplacing(file);
  const std::vector<std::uint8_t> bytes = ReadDataFileBytes(file);
  const std::unique_ptr<DataFileImage> image = FromBytes(bytes);
  const std::vector<PictureRelabelled> outcomes = RelabelImage(*image, language);
  const auto count = [&](RelabelOutcome outcome) {
    return std::count_if(outcomes.begin(), outcomes.end(),
                         [&](const PictureRelabelled& p) { return p.Outcome == outcome; });
  };
  if (count(RelabelOutcome::NotOurs) == static_cast<std::ptrdiff_t>(outcomes.size()))
    throw ToolError(file, "none of its pictures holds our lettering, in English or Dutch; nothing changed");
  for (const PictureRelabelled& p : outcomes) {
    if (p.Outcome != RelabelOutcome::NotOurs) continue;
    warnings << "tolvar-data: " << file.string() << ": " << art::LetteredPictureName(p.Picture)
             << " holds none of our lettering; kept as it is\n";
  }
  const std::string_view name = art::LanguageName(language);
  if (count(RelabelOutcome::Relabelled) == 0) {
    report << file.string() << ": already in " << name << "; nothing changed\n";
    return;
  }
  const std::vector<std::uint8_t> relabelled = ToBytes(*image);
  // Only pictures change; the player's table above all must not.
  const auto table = bytes.begin() + BestScoreTableOffset;
  if (!std::equal(table, table + kBestScoreTableBytes, relabelled.begin() + BestScoreTableOffset))
    throw std::logic_error("relabelling touched the best-score table");
  WriteFileAtomically(file, relabelled);
  report << file.string() << ": lettered in " << name << " now; its best scores kept\n";
}

}  // namespace tolvar::datatool
