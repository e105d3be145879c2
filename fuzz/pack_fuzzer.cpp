// tolvar-data pack of an unpacked folder with one arbitrary file in it: a
// PNG (truncated, wrong sizes, RGB instead of indexed, huge dimensions, bad
// chunks) when the input starts as a PNG does, else one of the two texts.
// Pack writes a whole data file, or refuses with one clear error and
// leaves no output behind.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "datafile/layout.h"
#include "fuzz_folder.h"
#include "tolvar-data/commands.h"
#include "tolvar-data/tool_error.h"
#include "tolvar-data/unpacked_folder.h"

namespace fs = std::filesystem;
using namespace tolvar;
using namespace tolvar::fuzzing;

namespace {

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

const fs::path& Unpacked()
{
  static const fs::path folder = [] {
    const fs::path file = WorkFolder() / "ours.dat";
    const std::vector<std::uint8_t>& bytes = OurDataFile();
    WriteBytes(file, bytes.data(), bytes.size());
    const fs::path unpacked = WorkFolder() / "unpacked";
    datatool::UnpackDataFile(file, unpacked);
    fs::remove(file);
    return unpacked;
  }();
  return folder;
}

// The file of the folder that the input replaces.
std::string Replaced(const std::uint8_t* data, std::size_t size)
{
  std::vector<std::string> pictures;
  std::vector<std::string> texts;
  for (const std::string& name : datatool::UnpackedFileNames()) {
    (name.ends_with(".png") ? pictures : texts).push_back(name);
  }
  const bool png = size >= sizeof kPngSignature && std::memcmp(data, kPngSignature, sizeof kPngSignature) == 0;
  const std::vector<std::string>& names = png ? pictures : texts;
  return names[size % names.size()];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const fs::path& base = Unpacked();
  const fs::path folder = WorkFolder() / "folder";
  const fs::path out = WorkFolder() / "out.dat";
  fs::remove_all(folder);
  fs::copy(base, folder);
  const std::string name = Replaced(data, size);
  WriteBytes(folder / name, data, size);
  const std::vector<std::string> before = Listing(WorkFolder());
  try {
    datatool::PackDataFile(folder, out, true);
    if (fs::file_size(out) != DataFileSize) Finding("pack wrote a file of the wrong length");
    fs::remove(out);
  } catch (const datatool::ToolError& error) {
    if (std::strlen(error.what()) == 0 || std::strchr(error.what(), '\n') != nullptr) Finding("an unclear error");
  }
  if (Listing(WorkFolder()) != before) Finding("a failed pack left files behind");
  fs::remove_all(folder);
  return 0;
}
