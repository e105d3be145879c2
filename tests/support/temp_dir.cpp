/*
 * Makes a uniquely owned folder for a test and deletes it with its contents when the TempDir goes,
 * with helpers to read, write, list and write-protect files.
 */
#include "support/temp_dir.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "files/native_files.h"

namespace tolvar::testing {

TempDir::TempDir(Name name)
{
  const char* const stem = name == Name::WithASpace ? "tolvar test-" : "tolvar-test-";
  const std::optional<std::filesystem::path> made = MakeTemporaryFolder(std::filesystem::temp_directory_path(), stem);
  // Thrown before the object is complete, so the destructor does not run on an empty path.
  if (!made) throw std::runtime_error("no temporary folder could be made");
  path_ = *made;
}

TempDir::~TempDir()
{
  std::error_code ignored;
  // Give back write permission that a test took away, so everything goes.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
    // The iterator gives a folder before it enters it, so a folder closed to its owner is opened
    // in time for its contents to be visited.
    std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                 ignored);
  }
  std::filesystem::remove_all(path_, ignored);
}

void MakeReadOnly(const std::filesystem::path& path)
{
  using std::filesystem::perms;
  // Without perm_options this replaces the whole mode, which clears the write and execute bits
  // too.
  std::filesystem::permissions(path, perms::owner_read | perms::group_read | perms::others_read);
}

std::string ReadFileBytes(const std::filesystem::path& path)
{
  // A file that cannot be opened reads as an empty string, the same as an empty file.
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes)
{
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> NamesIn(const std::filesystem::path& folder)
{
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator promises no order, so sorting lets a test compare the list with a fixed
  // one.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tolvar::testing
