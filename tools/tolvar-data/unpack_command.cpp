#include <cerrno>
#include <cstring>

#include "files/native_files.h"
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

void WriteText(const fs::path& file, const std::string& text)
{
  WriteFileAtomically(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void WriteFolder(DataFileImage& image, const fs::path& folder)
{
  RawBytes raw;
  std::vector<PalettedRegion> regions = PalettedRegions(image);
  for (const PalettedRegion& region : regions) WriteRegionPng(folder / (region.Name + ".png"), region, raw.Palettes);
  // The Sheet is drawn in the colours of the level it is seen with first.
  WriteSheetPng(folder / kSheetFile, image.Sheet, image.Levels[0].Colours);
  WriteFontPng(folder / kFontFile, image.Font);
  WriteText(folder / kScoresFile, FormatBestScoreText(image.BestScores));
  for (int i = 0; i < kBestScoreEntries; ++i) {
    const BestScoreEntry& entry = image.BestScores[static_cast<std::size_t>(i)];
    StoredName& name = raw.Names[static_cast<std::size_t>(i)];
    name[0] = entry.Name.Length;
    std::copy(entry.Name.Chars.begin(), entry.Name.Chars.end(), name.begin() + 1);
  }
  WriteText(folder / kRawBytesFile, FormatRawBytes(raw));
}

}  // namespace

void UnpackDataFile(const fs::path& file, const fs::path& folder)
{
  const std::unique_ptr<DataFileImage> image = FromBytes(ReadDataFileBytes(file));
  std::error_code error;
  const bool exists = fs::exists(fs::symlink_status(folder, error));
  if (exists && !fs::is_directory(folder, error)) throw ToolError(folder, "exists and is not a folder");
  if (exists && !fs::is_empty(folder, error))
    throw ToolError(folder, "is not empty; unpack into a new or empty folder");
  fs::path absolute = fs::absolute(folder, error).lexically_normal();
  if (absolute.filename().empty()) absolute = absolute.parent_path();  // "dir/"
  const fs::path parent = absolute.parent_path();
  if (!fs::is_directory(parent, error)) throw ToolError(folder, "cannot be made: no folder " + parent.string());
  // Appended piece by piece: GCC's -Wrestrict misreads `"." + std::string&&`.
  std::string hidden = ".";
  hidden += absolute.filename().string();
  hidden += ".unpacking-";
  const std::optional<fs::path> made = MakeTemporaryFolder(parent, hidden);
  if (!made) throw ToolError(folder, std::string("cannot be made: ") + std::strerror(errno));
  const std::string temp = made->string();
  try {
    WriteFolder(*image, temp);
    fs::permissions(temp, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    if (exists) fs::remove(folder);
    fs::rename(temp, folder);
  } catch (const ToolError& failure) {
    fs::remove_all(temp, error);
    // Name the folder the user gave, not the temporary one.
    std::string line = failure.what();
    if (line.rfind(temp, 0) == 0) line = (folder / line.substr(temp.size() + 1)).string();
    throw ToolError(line);
  } catch (const fs::filesystem_error& failure) {
    fs::remove_all(temp, error);
    throw ToolError(folder, std::string("cannot be made: ") + failure.code().message());
  }
  // Its files are on the disk (each synced with its folder); now its name
  // in the parent is too, so that the rename lasts. The folder is in its
  // place whatever this says, as a whole file's is.
  SyncFolder(parent);
}

}  // namespace tolvar::datatool
