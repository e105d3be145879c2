// How tests and benchmarks start programs: each argument arrives whole
// (a space in a temporary folder's path is no break), the environment and
// the standard files are the setup's, and the end says how it came.
#include <gtest/gtest.h>

#include <csignal>

#include "support/case_name.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

// Runs small programs through RunProgram and checks what reached them and how their end is
// reported. Shell builds a setup that sends output and errors to files in the test's own temporary
// folder, so a test reads back after the run what the child was given. The table kEnds drives
// ProgramEndTest, which looks only at the ChildEnd that comes back. The last test covers
// ArgumentList, which splits a literal but keeps the items of a list whole.
constexpr auto kLimit = std::chrono::seconds(30);

// A shell as the program, to print what it was given: the shell is the
// program here, not a way of starting one.
ChildSetup Shell(const TempDir& folder, const std::string& script, std::vector<std::string> more = {})
{
  // The last "sh" becomes the script's $0. Without it the first item of `more` would be taken for
  // that name and be missing from "$@".
  ChildSetup setup{.Arguments = {"sh", "-c", script, "sh"}, .Folder = folder.Path()};
  setup.Arguments.insert(setup.Arguments.end(), more.begin(), more.end());
  setup.Output = folder / "out.txt";
  setup.Errors = folder / "err.txt";
  return setup;
}

TEST(RunProgram, EachArgumentArrivesWholeInTheSetupsFolder)
{
  const TempDir folder;
  ASSERT_NE(folder.Path().string().find(' '), std::string::npos);
  const std::string spaced = (folder / "a file.txt").string();
  // printf repeats its format for each argument, so the empty one shows as [] and one split at its
  // spaces would show as extra brackets. $HOME and * come back as typed only if no shell reads
  // them on the way.
  const ChildEnd end = RunProgram(
      Shell(folder, "printf '[%s]' \"$@\"; pwd > where.txt", {spaced, "", "two  spaces", "$HOME", "*"}), kLimit);
  EXPECT_EQ(end.Status, 0);
  EXPECT_EQ(ReadFileBytes(folder / "out.txt"), "[" + spaced + "][][two  spaces][$HOME][*]");
  EXPECT_EQ(ReadFileBytes(folder / "where.txt"), folder.Path().string() + "\n");
}

TEST(RunProgram, TheEnvironmentIsTheStartersWithTheSetupsChanges)
{
  const TempDir folder;
  ASSERT_EQ(setenv("TOLVAR_TEST_KEPT", "kept", 1), 0);
  ASSERT_EQ(setenv("TOLVAR_TEST_GONE", "there", 1), 0);
  // ${NAME-unset} gives "unset" only for a variable that does not exist, so one merely emptied
  // would not pass as removed.
  ChildSetup setup = Shell(folder, "printf '%s|%s|%s' \"$TOLVAR_TEST_KEPT\" \"${TOLVAR_TEST_GONE-unset}\" \"$NEW\"");
  setup.Environment = {{"NEW", "a b=c"}};
  setup.Unset = {"TOLVAR_TEST_GONE"};
  EXPECT_EQ(RunProgram(setup, kLimit).Status, 0);
  EXPECT_EQ(ReadFileBytes(folder / "out.txt"), "kept|unset|a b=c");
  unsetenv("TOLVAR_TEST_KEPT");
  unsetenv("TOLVAR_TEST_GONE");
}

TEST(RunProgram, ErrorsJoinedToTheOutputKeepTheirOrder)
{
  const TempDir folder;
  ChildSetup setup = Shell(folder, "echo one; echo two >&2; echo three");
  setup.Errors = setup.Output;
  EXPECT_EQ(RunProgram(setup, kLimit).Status, 0);
  EXPECT_EQ(ReadFileBytes(folder / "out.txt"), "one\ntwo\nthree\n");
}

struct EndCase {
  const char* Name;
  std::vector<std::string> Arguments;
  const char* Folder;  // inside the temporary one
  int Status;
  int Signal;
  bool TimedOut;
  std::chrono::milliseconds Limit = kLimit;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.Name; }

// Status is -1 where a signal ended the child, and Signal is 0 where there was none. The 300 ms
// limit cuts a sleep of 60 s short with SIGKILL. A program not found gives 127, a folder that is
// not there 126.
const EndCase kEnds[] = {
    {"AnExitStatus", {"sh", "-c", "exit 7"}, ".", 7, 0, false},
    {"ASignal", {"sh", "-c", "kill -TERM $$"}, ".", -1, SIGTERM, false},
    {"PastItsLimit", {"sleep", "60"}, ".", -1, SIGKILL, true, std::chrono::milliseconds(300)},
    {"NoSuchProgram", {"no-such-program-anywhere"}, ".", 127, 0, false},
    {"NoSuchFolder", {"true"}, "missing", 126, 0, false},
};

class ProgramEndTest : public ::testing::TestWithParam<EndCase> {};

TEST_P(ProgramEndTest, SaysHowItEnded)
{
  const EndCase& c = GetParam();
  const TempDir folder;
  const ChildEnd end = RunProgram({.Arguments = c.Arguments, .Folder = folder / c.Folder}, c.Limit);
  EXPECT_EQ(end.Status, c.Status);
  EXPECT_EQ(end.Signal, c.Signal);
  EXPECT_EQ(end.TimedOut, c.TimedOut);
  EXPECT_GT(end.PeakKb, 0);
  EXPECT_GE(end.EndNs, end.StartNs);
}

INSTANTIATE_TEST_SUITE_P(Ends, ProgramEndTest, ::testing::ValuesIn(kEnds), CaseName());

TEST(ArgumentList, ALiteralIsSplitAtItsSpacesAndNothingElseIs)
{
  EXPECT_EQ(ArgumentList("--seed 5  --script s.txt").Each(),
            (std::vector<std::string>{"--seed", "5", "--script", "s.txt"}));
  EXPECT_EQ(ArgumentList("").Each(), std::vector<std::string>{});
  const std::string path = "/tmp/a folder/s.txt";
  EXPECT_EQ(ArgumentList({"--script", path}).Each(), (std::vector<std::string>{"--script", path}));
}

}  // namespace
}  // namespace tolvar::testing
