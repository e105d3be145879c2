/*
 * Keeps one scratch folder and one copy of the data file's bytes per process, both built on first
 * use and shared by all later inputs. Failures to create the folder or write a file go to Finding,
 * which ends the process.
 */
#include "fuzz_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "tolvar-data/art/artwork.h"
#include "tolvar-data/data_file_image.h"

namespace tolvar::fuzzing {

namespace {

struct Folder {
  Folder()
  {
    std::string name = (std::filesystem::temp_directory_path() / "tolvar-fuzz-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so Path is set only afterwards.
    if (mkdtemp(name.data()) == nullptr) Finding("mkdtemp failed");
    Path = name;
  }
  ~Folder()
  {
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
  std::filesystem::path Path;
};

}  // namespace

const std::filesystem::path& WorkFolder()
{
  static const Folder folder;
  return folder.Path;
}

const std::vector<std::uint8_t>& OurDataFile()
{
  static const std::vector<std::uint8_t> bytes = datatool::ToBytes(*art::MakeArtwork(art::kGameLanguage));
  return bytes;
}

void WriteBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size)
{
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Flushed here because the destructor would hide a failed write.
  if (!out.flush()) Finding("cannot write " + file.string());
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file)
{
  // A file that can't be opened reads as empty.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Listing(const std::filesystem::path& folder)
{
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // Directory order is unspecified; sorting lets callers compare two listings.
  std::sort(names.begin(), names.end());
  return names;
}

void Finding(const std::string& what)
{
  std::fprintf(stderr, "finding: %s\n", what.c_str());
  std::fflush(stderr);
  // Trapping skips static destructors, so the work folder stays on disk after a finding.
  __builtin_trap();
}

}  // namespace tolvar::fuzzing
