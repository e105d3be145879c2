/*
 * Builds a data file from a folder of PNG pictures and two text files. It first checks that all
 * the expected names are there, then fills one image in memory, and locks and replaces the target
 * only when everything has been read and converted. Input that cannot be used therefore leaves an
 * existing file as it was.
 */
#include <string>

#include "tolvar-data/best_score_text.h"
#include "tolvar-data/commands.h"
#include "tolvar-data/file_io.h"
#include "tolvar-data/raw_bytes.h"
#include "tolvar-data/region_png.h"
#include "tolvar-data/tool_error.h"
#include "tolvar-data/unpacked_folder.h"

namespace tolvar::datatool {

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& file)
{
  const std::vector<std::uint8_t> bytes = ReadWholeFile(file);
  return {bytes.begin(), bytes.end()};
}

// The stored name, with the text's name put in where it was changed.
ShortString<kNameCapacity> MergeName(const StoredName& stored, const std::string& name)
{
  ShortString<kNameCapacity> result;
  result.Length = stored[0];
  std::copy(stored.begin() + 1, stored.end(), result.Chars.begin());
  // An unchanged name goes back exactly as stored, with its length byte and whatever follows the
  // name.
  if (result.Str() == name) return result;
  // Only the new characters are overwritten: ANNA changed to BO gets length 2, and the old N and A
  // stay behind it.
  result.Length = static_cast<std::uint8_t>(name.size());
  std::copy(name.begin(), name.end(), result.Chars.begin());
  return result;
}

}  // namespace

void PackDataFile(const fs::path& folder, const fs::path& file, bool force)
{
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    throw ToolError(folder, fs::exists(folder, error) ? "is not a folder" : "no such folder");
  }
  for (const std::string& name : UnpackedFileNames()) {
    if (!fs::exists(folder / name, error)) throw ToolError(folder / name, "missing from the unpacked folder");
  }
  if (!force) RefuseToOverwrite(file);

  const auto image = std::make_unique<DataFileImage>();
  // Parsed before the pictures, because each picture needs the palette overrides while it is read.
  const RawBytes raw = ParseRawBytes(ReadText(folder / kRawBytesFile), folder / kRawBytesFile);
  // The regions point into the image, so reading a PNG fills the image directly.
  for (const PalettedRegion& region : PalettedRegions(*image)) {
    ReadRegionPng(folder / (region.Name + ".png"), region, raw.Palettes);
  }
  ReadSheetPng(folder / kSheetFile, image->Sheet);
  ReadFontPng(folder / kFontFile, image->Font);
  const TextTable table = ParseBestScoreText(ReadText(folder / kScoresFile), folder / kScoresFile);
  for (std::size_t i = 0; i < table.size(); ++i) {
    image->BestScores[i].Name = MergeName(raw.Names[i], table[i].Name);
    image->BestScores[i].Score = table[i].Score;
  }
  const std::vector<std::uint8_t> bytes = ToBytes(*image);
  // A game that ends meanwhile writes its table after the rename, into
  // this file: not into the one replaced.
  const auto lock = LockForReplacing(file);
  WriteFileAtomically(file, bytes);
}

}  // namespace tolvar::datatool
