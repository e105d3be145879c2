// A data file given as something that is no regular file: /dev/zero was
// read without limit until memory ran out, and a FIFO blocked. Each is
// refused at once, with one clear line and a failing status.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>

#include "datatool/run_tool.h"
#include "support/system_files.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

// What stands where the data file should be, and what tolvar-data says.
struct NonRegular {
  const char* Name;
  const char* Path;  // in the test's folder unless absolute
  const char* Message;
};

void PrintTo(const NonRegular& kind, std::ostream* out) { *out << kind.Name; }

constexpr NonRegular kKinds[] = {
    {"zero", "/dev/zero", "/dev/zero: is not a regular file"},
    {"null", "/dev/null", "/dev/null: is not a regular file"},
    {"fifo", "data.fifo", "data.fifo: is not a regular file"},
    {"folder", "folder.dat", "folder.dat: is a folder, not a file"},
};

constexpr const char* kCommands[] = {"check", "scores", "unpack"};

class NonRegularInput : public ::testing::TestWithParam<std::tuple<const char*, NonRegular>> {};

TEST_P(NonRegularInput, IsRefusedAtOnce)
{
  const auto& [command, kind] = GetParam();
  const TempDir folder;
  const bool fifo = MakeFifo(folder / "data.fifo");
  if (kind.Path[0] == '/' && !HasDeviceFiles()) GTEST_SKIP() << "this system has no " << kind.Path;
  if (std::string_view(kind.Name) == "fifo" && !fifo) GTEST_SKIP() << "this system has no FIFOs";
  std::filesystem::create_directory(folder / "folder.dat");
  std::vector<std::string> arguments = {command, kind.Path};
  if (std::string(command) == "unpack") arguments.emplace_back("out");
  const std::set<std::string> before = FolderListing(folder.Path());
  const ToolRun run = RunTool(folder.Path(), arguments, 30);
  EXPECT_EQ(run.Status, 1);
  EXPECT_EQ(run.Err, "tolvar-data: " + std::string(kind.Message) + "\n");
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(FolderListing(folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NonRegularInput,
                         ::testing::Combine(::testing::ValuesIn(kCommands), ::testing::ValuesIn(kKinds)),
                         [](const ::testing::TestParamInfo<NonRegularInput::ParamType>& param) {
                           return std::string(std::get<0>(param.param)) + "_" + std::get<1>(param.param).Name;
                         });

// A regular file far too long (sparse, so it costs no disk) is measured,
// not read: the tool reads at most one byte past a data file's length.
class HugeDataFile : public ::testing::TestWithParam<const char*> {};

TEST_P(HugeDataFile, IsMeasuredNotRead)
{
  const std::string command = GetParam();
  const TempDir folder;
  constexpr std::uintmax_t kHugeBytes = std::uintmax_t{64} << 30;
  {
    std::ofstream(folder / "huge.dat");
  }
  // Sparse where the file system can (Linux's); elsewhere it would fill the
  // disk, or cannot be made at all (wine's).
  std::error_code error;
  std::filesystem::resize_file(folder / "huge.dat", kHugeBytes, error);
  if (error) GTEST_SKIP() << "this system makes no file of 64 GiB here: " << error.message();
  std::vector<std::string> arguments = {command, "huge.dat"};
  if (command == "unpack") arguments.emplace_back("out");
  const ToolRun run = RunTool(folder.Path(), arguments, 30);
  EXPECT_EQ(run.Status, 1);
  if (command == "check") {
    EXPECT_EQ(run.Out, "huge.dat: 68,719,476,736 bytes, expected 869,272: the game refuses it\n");
  } else {
    EXPECT_EQ(run.Err, "tolvar-data: huge.dat: 68,719,476,736 bytes long; a data file is exactly 869,272 bytes\n");
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "out"));
}

INSTANTIATE_TEST_SUITE_P(Commands, HugeDataFile, ::testing::ValuesIn(kCommands),
                         [](const ::testing::TestParamInfo<const char*>& param) { return std::string(param.param); });

}  // namespace
}  // namespace tolvar::testing
