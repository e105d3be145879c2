// The headless runner as a program: its arguments, its script handling, its
// time limit, and that the same seed and script give the same bytes.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>

#include "support/pattern_data_file.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

struct Result {
  int Status;
  std::string Output;
};

// Runs tolvar-run with `arguments` in `folder`, standard error joined.
Result RunRunner(const TempDir& folder, const std::string& arguments)
{
  const std::string command =
      "cd '" + folder.Path().string() + "' && '" TOLVAR_RUN_PATH "' " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(Runner, ProgramStatusAndConsoleAreThePrograms)
{
  TempDir dir;
  const Result missing = RunRunner(dir, "");
  EXPECT_EQ(missing.Status, 0);
  EXPECT_EQ(missing.Output, "Bestand 'TOLVAR.DAT' niet gevonden.\r\n");
  WritePatternDataFile(dir / "TOLVAR.DAT");
  const Result small = RunRunner(dir, "--heap 249999");
  EXPECT_EQ(small.Status, 0);
  EXPECT_EQ(small.Output, "Onvoldoende conventioneel geheugen.\r\n");
}

TEST(Runner, AMalformedScriptIsRefusedBeforeTheProgramStarts)
{
  TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  const std::string before = ReadFileBytes(dir / "TOLVAR.DAT");
  WriteFileBytes(dir / "bad.txt", "wait 100\nkey s\nkey Sideways\n");
  const Result result = RunRunner(dir, "--script bad.txt");
  EXPECT_EQ(result.Status, 2);
  EXPECT_EQ(result.Output, "tolvar-run: bad.txt:3: key: unknown key 'Sideways'\n");
  EXPECT_EQ(ReadFileBytes(dir / "TOLVAR.DAT"), before);
}

TEST(Runner, BadArgumentsAreNamed)
{
  TempDir dir;
  for (const std::string arguments : {"--seed", "--seed x", "--heap -1", "--max-ms", "--frob", "--script nothere.txt"}) {
    const Result result = RunRunner(dir, arguments);
    EXPECT_EQ(result.Status, 2) << arguments;
    EXPECT_TRUE(result.Output.starts_with("tolvar-run: ")) << result.Output;
  }
}

TEST(Runner, TheTimeLimitStopsARunWithStatus124)
{
  TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  WriteFileBytes(dir / "long.txt", "wait 5000\nkey d\n");
  const Result result = RunRunner(dir, "--script long.txt --max-ms 1000");
  EXPECT_EQ(result.Status, 124);
  EXPECT_NE(result.Output.find("time limit of 1000 ms"), std::string::npos) << result.Output;
}

TEST(Runner, TheSameSeedAndScriptGiveTheSameBytes)
{
  const std::string script = "wait 1500\nsnap a.png\nscreen a.scr\ndac a.dac\nwait 500\nkey d\n";
  std::string outputs[2];
  for (std::string& output : outputs) {
    TempDir dir;
    WritePatternDataFile(dir / "TOLVAR.DAT");
    WriteFileBytes(dir / "s.txt", script);
    const Result result = RunRunner(dir, "--seed 5 --script s.txt");
    EXPECT_EQ(result.Status, 0) << result.Output;
    output = ReadFileBytes(dir / "a.png") + ReadFileBytes(dir / "a.scr") + ReadFileBytes(dir / "a.dac") +
             ReadFileBytes(dir / "TOLVAR.DAT");
    EXPECT_EQ(ReadFileBytes(dir / "a.scr").size(), 64'000u);
    EXPECT_EQ(ReadFileBytes(dir / "a.dac").size(), 768u);
  }
  EXPECT_EQ(outputs[0], outputs[1]);
}

}  // namespace
}  // namespace tolvar::testing
