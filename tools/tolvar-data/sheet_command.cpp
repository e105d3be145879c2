#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "tolvar-data/commands.h"
#include "tolvar-data/contact_sheet.h"
#include "tolvar-data/file_io.h"
#include "tolvar-data/tool_error.h"

namespace tolvar::datatool {

namespace fs = std::filesystem;

namespace {

bool NamesAPng(const fs::path& file)
{
  std::string extension = file.extension().string();
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == ".png";
}

// Written beside the target and renamed over it only when complete.
void WritePngAtomically(const fs::path& file, const RgbImage& image)
{
  std::error_code error;
  int fd = -1;
  const fs::path temp = TemporaryBeside(file, fd);
  close(fd);
  std::string reason = WriteRgbPng(temp, image);
  if (reason.empty()) {
    fs::permissions(
        temp, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read, error);
    fs::rename(temp, file, error);
    if (!error) return;
    reason = file.string() + ": cannot be written: " + error.message();
  }
  fs::remove(temp, error);
  throw ToolError(reason);
}

}  // namespace

void WriteContactSheet(const fs::path& file, const fs::path& picture)
{
  if (!NamesAPng(picture))
    throw ToolError(picture, "the contact sheet is a PNG picture; give it a name ending in .png");
  std::error_code error;
  if (fs::is_directory(picture, error)) throw ToolError(picture, "is a folder, not a file");
  const std::unique_ptr<DataFileImage> image = FromBytes(ReadDataFileBytes(file));
  if (fs::equivalent(file, picture, error)) throw ToolError(picture, "is the data file itself");
  WritePngAtomically(picture, MakeContactSheet(*image));
}

}  // namespace tolvar::datatool
