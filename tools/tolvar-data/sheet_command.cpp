/*
 * Checks the name given for the picture, reads the data file and writes its contact sheet as a
 * PNG. The tests on the target come before the write, so a refused name leaves what is there
 * untouched.
 */
#include <cctype>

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

}  // namespace

void WriteContactSheet(const fs::path& file, const fs::path& picture)
{
  if (!NamesAPng(picture))
    throw ToolError(picture, "the contact sheet is a PNG picture; give it a name ending in .png");
  std::error_code error;
  if (fs::is_directory(picture, error)) throw ToolError(picture, "is a folder, not a file");
  const std::unique_ptr<DataFileImage> image = FromBytes(ReadDataFileBytes(file));
  // The overload with an error code gives false when the picture does not exist yet, so a new name
  // passes.
  if (fs::equivalent(file, picture, error)) throw ToolError(picture, "is the data file itself");
  if (std::string failure = WriteRgbPng(picture, MakeContactSheet(*image)); !failure.empty()) throw ToolError(failure);
}

}  // namespace tolvar::datatool
