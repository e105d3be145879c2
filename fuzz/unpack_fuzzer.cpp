// tolvar-data unpack of arbitrary files. The input as a file of its own:
// refused with a clear error unless it has a data file's length, leaving
// no output behind. The input laid over our data file: any bytes of the
// right length are a data file, so unpack succeeds, and pack gives back
// the very same bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>

#include "datafile/layout.h"
#include "fuzz_folder.h"
#include "tolvar-data/commands.h"
#include "tolvar-data/tool_error.h"

namespace fs = std::filesystem;
using namespace tolvar;
using namespace tolvar::fuzzing;

namespace {

void UnpackAlone(const std::uint8_t* data, std::size_t size)
{
  const fs::path in = WorkFolder() / "alone.dat";
  const fs::path out = WorkFolder() / "alone";
  WriteBytes(in, data, size);
  try {
    datatool::UnpackDataFile(in, out);
    if (size != DataFileSize) Finding("unpacked a file of " + std::to_string(size) + " bytes");
  } catch (const datatool::ToolError&) {
    if (size == DataFileSize) Finding("refused a file of a data file's length");
    if (fs::exists(out)) Finding("a failed unpack left its folder behind");
  }
  fs::remove_all(out);
  fs::remove(in);
}

void UnpackLaidOver(const std::uint8_t* data, std::size_t size)
{
  std::vector<std::uint8_t> file = OurDataFile();
  std::uint32_t offset = 0;
  if (size >= 4) {
    std::memcpy(&offset, data, 4);
    data += 4;
    size -= 4;
  }
  size = std::min<std::size_t>(size, DataFileSize);
  offset %= static_cast<std::uint32_t>(DataFileSize - size + 1);
  std::memcpy(file.data() + offset, data, size);
  const fs::path in = WorkFolder() / "over.dat";
  const fs::path out = WorkFolder() / "over";
  const fs::path back = WorkFolder() / "back.dat";
  WriteBytes(in, file.data(), file.size());
  try {
    datatool::UnpackDataFile(in, out);
    datatool::PackDataFile(out, back, true);
  } catch (const datatool::ToolError& error) {
    Finding(std::string("a data file's bytes refused: ") + error.what());
  }
  if (ReadBytes(back) != file) Finding("unpack and pack changed the data file");
  fs::remove_all(out);
  fs::remove(in);
  fs::remove(back);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  UnpackAlone(data, size);
  UnpackLaidOver(data, size);
  // Nothing else is left in the folder: no temporary files either.
  if (!Listing(WorkFolder()).empty()) Finding("files left behind in " + WorkFolder().string());
  return 0;
}
