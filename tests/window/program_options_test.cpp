// Every program answers --help and --version, and an unknown option with a
// line that says so, the usage and status 2; tolvar-play's help starts
// nothing and makes no folder.
#include <gtest/gtest.h>

#include "support/run_program.h"
#include "support/temp_dir.h"
#include "tolvar_version.h"

namespace tolvar::testing {
namespace {

constexpr auto kProgramTime = std::chrono::seconds(30);

struct Program {
  const char* Name;
  const char* Path;
};

void PrintTo(const Program& c, std::ostream* out) { *out << c.Name; }

const Program kPrograms[] = {
    {"tolvar", TOLVAR_PATH},
    {"tolvar-run", TOLVAR_RUN_PATH},
    {"tolvar-data", TOLVAR_DATA_PATH},
    {"tolvar-play", TOLVAR_PLAY_PATH},
};

struct Ran {
  int Status = -1;
  std::string Output;
  std::string Errors;
};

class ProgramOptionsTest : public ::testing::TestWithParam<Program> {
 protected:
  // The program with `arguments`, in a folder and a home of its own with
  // no display: what it does must need none.
  Ran Run(const std::vector<std::string>& arguments)
  {
    ChildSetup setup;
    setup.Arguments = {GetParam().Path};
    setup.Arguments.insert(setup.Arguments.end(), arguments.begin(), arguments.end());
    setup.Folder = folder_.Path();
    setup.Environment = {{"HOME", (folder_ / "home").string()},
                         {"XDG_DATA_HOME", (folder_ / "data").string()},
                         {"XDG_CONFIG_HOME", (folder_ / "config").string()},
                         {"TOLVAR_NO_MESSAGE_BOX", "1"}};
    setup.Unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    setup.Output = folder_ / "out.txt";
    setup.Errors = folder_ / "err.txt";
    Ran ran;
    ran.Status = RunProgram(setup, kProgramTime).Status;
    ran.Output = ReadFileBytes(folder_ / "out.txt");
    ran.Errors = ReadFileBytes(folder_ / "err.txt");
    std::filesystem::remove(folder_ / "out.txt");
    std::filesystem::remove(folder_ / "err.txt");
    return ran;
  }

  // What is in the folder besides the output files.
  std::vector<std::string> Made()
  {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.Path())) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

  TempDir folder_;
};

TEST_P(ProgramOptionsTest, HelpAndVersionSayTheirPieceAndExitZero)
{
  const Ran help = Run({"--help"});
  EXPECT_EQ(help.Status, 0) << help.Errors;
  EXPECT_TRUE(help.Output.starts_with(std::string("usage: ") + GetParam().Name)) << help.Output;
  EXPECT_NE(help.Output.find("--version"), std::string::npos) << help.Output;
  EXPECT_EQ(help.Errors, "");

  const Ran version = Run({"--version"});
  EXPECT_EQ(version.Status, 0) << version.Errors;
  EXPECT_EQ(version.Output, std::string(GetParam().Name) + " " + kTolvarVersion + "\n");
  EXPECT_EQ(version.Errors, "");
  // Neither made anything.
  EXPECT_TRUE(Made().empty());
}

TEST_P(ProgramOptionsTest, AnUnknownOptionIsOneLineThenTheUsageAndStatusTwo)
{
  const Ran ran = Run({"--bogus"});
  EXPECT_EQ(ran.Status, 2);
  EXPECT_EQ(ran.Output, "");
  const std::size_t lineEnd = ran.Errors.find('\n');
  ASSERT_NE(lineEnd, std::string::npos) << ran.Errors;
  EXPECT_NE(ran.Errors.substr(0, lineEnd).find("--bogus"), std::string::npos) << ran.Errors;
  EXPECT_TRUE(ran.Errors.substr(lineEnd + 1).starts_with("usage: ")) << ran.Errors;
  EXPECT_TRUE(Made().empty());
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramOptionsTest, ::testing::ValuesIn(kPrograms), [](const auto& testCase) {
  std::string name = testCase.param.Name;
  std::erase(name, '-');
  return name;
});

TEST(TolvarPlayHelp, NeverStartsTheGameNorMakesItsFolder)
{
  TempDir folder;
  const std::filesystem::path data = folder / "data";
  std::filesystem::create_directories(data);
  for (const char* option : {"--help", "-h", "--version"}) {
    SCOPED_TRACE(option);
    ChildSetup setup;
    setup.Arguments = {TOLVAR_PLAY_PATH, option};
    setup.Folder = folder.Path();
    // Were the game started, this one would leave its mark.
    setup.Environment = {{"HOME", (folder / "home").string()},
                         {"XDG_DATA_HOME", data.string()},
                         {"TOLVAR_PROGRAM", "/bin/false"},
                         {"TOLVAR_DATA_PROGRAM", "/bin/false"}};
    setup.Output = folder / "out.txt";
    EXPECT_EQ(RunProgram(setup, kProgramTime).Status, 0);
    EXPECT_TRUE(std::filesystem::is_empty(data));
    EXPECT_FALSE(std::filesystem::exists(folder / "home"));
  }
}

// "abc" was taken as seed 0 without a word.
TEST(TolvarSeedVariable, ANonNumberIsRefusedBeforeTheWindowOpens)
{
  TempDir folder;
  ChildSetup setup;
  setup.Arguments = {TOLVAR_PATH};
  setup.Folder = folder.Path();
  setup.Environment = {{"HOME", (folder / "home").string()},
                       {"XDG_CONFIG_HOME", (folder / "config").string()},
                       {"TOLVAR_NO_MESSAGE_BOX", "1"},
                       {"TOLVAR_SEED", "abc"}};
  // With no display, a window that it tried to open would end it with 1.
  setup.Unset = {"DISPLAY", "WAYLAND_DISPLAY"};
  setup.Output = folder / "out.txt";
  setup.Errors = folder / "err.txt";
  EXPECT_EQ(RunProgram(setup, kProgramTime).Status, 2);
  EXPECT_EQ(ReadFileBytes(folder / "err.txt"),
            "tolvar: TOLVAR_SEED is a whole number from 0 to 18446744073709551615, not 'abc'\n");
  EXPECT_EQ(ReadFileBytes(folder / "out.txt"), "");
}

}  // namespace
}  // namespace tolvar::testing
