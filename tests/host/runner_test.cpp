// The headless runner as a program: its arguments, its script handling, its
// time limit, and that the same seed and script give the same bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "imaging/png_file.h"
#include "machine/palette.h"
#include "machine/retrace.h"
#include "support/case_name.h"
#include "support/pattern_data_file.h"
#include "support/runner.h"
#include "support/system_files.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

using Result = RunnerResult;

TEST(Runner, ProgramStatusAndConsoleAreThePrograms)
{
  TempDir dir;
  const Result missing = RunRunner(dir, "");
  // The program reports the missing file itself and still ends with 0, and the runner passes that
  // status on. The runner's own complaints look different: they start with its name, end in a bare
  // line feed and come with status 2.
  EXPECT_EQ(missing.Status, 0);
  EXPECT_EQ(missing.Output, "Bestand 'TOLVAR.DAT' niet gevonden.\r\n");
  WritePatternDataFile(dir / "TOLVAR.DAT");
  // The data file is there now, so this run gets past the first check and stops at the memory
  // instead.
  const Result small = RunRunner(dir, "--heap 249999");
  EXPECT_EQ(small.Status, 0);
  EXPECT_EQ(small.Output, "Onvoldoende conventioneel geheugen.\r\n");
}

TEST(Runner, AMalformedScriptIsRefusedBeforeTheProgramStarts)
{
  TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  const std::string before = ReadFileBytes(dir / "TOLVAR.DAT");
  // The first two lines are good and the third is not. A runner that read the script only as it
  // went along would have started the program and pressed a key before it found the mistake.
  WriteFileBytes(dir / "bad.txt", "wait 100\nkey s\nkey Sideways\n");
  const Result result = RunRunner(dir, "--script bad.txt");
  EXPECT_EQ(result.Status, 2);
  EXPECT_EQ(result.Output, "tolvar-run: bad.txt:3: key: unknown key 'Sideways'\n");
  // The program can write to its data file, so unchanged bytes are a sign that it did not run.
  EXPECT_EQ(ReadFileBytes(dir / "TOLVAR.DAT"), before);
}

TEST(Runner, BadArgumentsAreNamed)
{
  TempDir dir;
  // The list has options without their value, a value that is no number, a negative one, an
  // unknown option and a script that does not exist. 604800001 is one millisecond above the
  // longest run allowed.
  for (const char* arguments :
       {"--seed", "--seed x", "--heap -1", "--max-ms", "--max-ms 604800001", "--frob", "--script nothere.txt"}) {
    // All the cases can share one folder, since each is refused before anything is run.
    const Result result = RunRunner(dir, arguments);
    EXPECT_EQ(result.Status, 2) << arguments;
    EXPECT_TRUE(result.Output.starts_with("tolvar-run: ")) << result.Output;
  }
}

// A folder was read as an empty script and the run ended with status 0; a
// FIFO or a device blocked or never ended.
class RunnerScriptKinds : public ::testing::TestWithParam<std::string> {};

TEST_P(RunnerScriptKinds, AScriptThatIsNoRegularFileIsRefused)
{
  TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  const std::string before = ReadFileBytes(dir / "TOLVAR.DAT");
  std::string path;
  if (GetParam() == "folder") {
    path = (dir / "scripts").string();
    std::filesystem::create_directory(path);
  } else if (GetParam() == "fifo") {
    path = (dir / "script.fifo").string();
    // Skipping also leaves the test body, so the run below is not reached without a FIFO to read.
    if (!MakeFifo(path)) GTEST_SKIP() << "this system has no FIFOs";
  } else {
    if (!HasDeviceFiles()) GTEST_SKIP() << "this system has no /dev/" << GetParam();
    path = "/dev/" + GetParam();
  }
  const Result result = RunRunner(dir, {"--script", path}, 60);
  EXPECT_EQ(result.Status, 2);
  // Only the first line is compared, so the runner may print more after it.
  EXPECT_EQ(result.Output.substr(0, result.Output.find('\n')),
            "tolvar-run: the script " + path + " is not a regular file");
  EXPECT_EQ(ReadFileBytes(dir / "TOLVAR.DAT"), before);
}

// The parameter doubles as the test's name, and GoogleTest allows only letters, digits and
// underscores there. That is why the devices are given as bare words and the test puts /dev/ in
// front.
INSTANTIATE_TEST_SUITE_P(Kinds, RunnerScriptKinds, ::testing::Values("folder", "fifo", "null", "zero"),
                         [](const ::testing::TestParamInfo<std::string>& kind) { return kind.param; });

// What a script writes (snap, screen, dac) is written whole beside its
// path and renamed there: a second name of another file (a hard link) is
// replaced, not written through, and a path that takes no file is one
// line and status 2.
struct ScriptOutput {
  const char* Name;
  const char* Script;
  // Sets up the folder before the run. False means that this system cannot make the situation, and
  // the test is then skipped, not failed.
  bool (*Prepare)(const std::filesystem::path& folder);
  int Status;
  const char* Says;     // the whole output
  const char* Written;  // the file in the folder that the output is, or nullptr
  // 0 stands for a PNG, whose size depends on how well it compresses. It is recognised by its
  // first bytes instead.
  std::size_t Bytes;
  friend void PrintTo(const ScriptOutput& c, std::ostream* out) { *out << c.Name; }
};

bool SecondNameOfTheVictim(const std::filesystem::path& folder)
{
  std::error_code error;
  // Both names now lead to the same file, so writing into out in place would change victim as
  // well. With the error code given, a file system without hard links makes this return false and
  // does not throw.
  std::filesystem::create_hard_link(folder / "victim", folder / "out", error);
  return !error;
}

bool AFolderInTheWay(const std::filesystem::path& folder) { return std::filesystem::create_directory(folder / "out"); }

// A screen is 320 * 200 = 64'000 bytes, one a pixel, and a DAC dump is 256 * 3 = 768. In the cases
// that fail, the output command is the script's second line, which is the line the message must
// name.
const ScriptOutput kOutputs[] = {
    {"AScreenOverASecondNameOfAnotherFile", "wait 3000\nscreen out\nkey d\n", SecondNameOfTheVictim, 0, "", "out",
     64'000},
    {"ADacOverASecondNameOfAnotherFile", "wait 3000\ndac out\nkey d\n", SecondNameOfTheVictim, 0, "", "out", 768},
    {"ASnapOverASecondNameOfAnotherFile", "wait 3000\nsnap out\nkey d\n", SecondNameOfTheVictim, 0, "", "out", 0},
    {"AScreenIntoAFolder", "wait 3000\nscreen out\nkey d\n", AFolderInTheWay, 2,
     "tolvar-run: script line 2: out: is a folder, not a file\n", nullptr, 0},
    {"ADacIntoNoFolder", "wait 3000\ndac nothere/out\nkey d\n", [](const std::filesystem::path&) { return true; }, 2,
     "tolvar-run: script line 2: nothere/out: cannot be written: no folder nothere\n", nullptr, 0},
};

class ScriptOutputTest : public ::testing::TestWithParam<ScriptOutput> {};

TEST_P(ScriptOutputTest, IsWrittenWholeInItsPlaceOrSaysWhyNot)
{
  const ScriptOutput& c = GetParam();
  TempDir dir(TempDir::Name::OneWord);
  WritePatternDataFile(dir / "TOLVAR.DAT");
  WriteFileBytes(dir / "victim", "kept\n");
  WriteFileBytes(dir / "script.txt", c.Script);
  if (!c.Prepare(dir.Path())) GTEST_SKIP() << "not on this system";
  const Result result = RunRunner(dir, "--seed 1 --script script.txt");
  EXPECT_EQ(result.Status, c.Status) << result.Output;
  EXPECT_EQ(result.Output, c.Says);
  // Holds for each case: whether the output was written or refused, the other file keeps its
  // bytes.
  EXPECT_EQ(ReadFileBytes(dir / "victim"), "kept\n") << "written through another name";
  if (c.Written != nullptr) {
    const std::string written = ReadFileBytes(dir / c.Written);
    if (c.Bytes != 0) {
      EXPECT_EQ(written.size(), c.Bytes);
    } else {
      // A PNG file starts with the byte 0x89 and the letters PNG. The escape ends before the P
      // because that is no hexadecimal digit.
      EXPECT_TRUE(written.starts_with("\x89PNG")) << "no PNG";
    }
  }
  // The output is first written under another name in this folder, so a run that forgot to rename
  // or remove it would leave a fifth name behind. This is checked after refused outputs too.
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_TRUE(name == "TOLVAR.DAT" || name == "victim" || name == "script.txt" || name == "out")
        << "left in the folder: " << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, ScriptOutputTest, ::testing::ValuesIn(kOutputs), CaseName());

TEST(Runner, TheTimeLimitStopsARunWithStatus124)
{
  TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  // The script wants 5000 ms and the limit below is 1000, so the run is cut off in its first wait,
  // before the key that follows.
  WriteFileBytes(dir / "long.txt", "wait 5000\nkey d\n");
  const Result result = RunRunner(dir, "--script long.txt --max-ms 1000");
  EXPECT_EQ(result.Status, 124);
  EXPECT_NE(result.Output.find("time limit of 1000 ms"), std::string::npos) << result.Output;
}

// Ten waits of 10^12 ms each passed their own check; their sum wrapped
// round and the run ended at once with status 0.
TEST(Runner, WaitsLongerThanTheLongestRunAreRefused)
{
  TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  std::string script;
  // In nanoseconds one such wait is 10^18, which fits a signed 64-bit count, but ten make 10^19,
  // above its limit of about 9.2 * 10^18. Comparing each wait with the longest run refuses the
  // first line, so no sum is ever made of them.
  for (int i = 0; i < 10; ++i) script += "wait 1000000000000\n";
  WriteFileBytes(dir / "long.txt", script);
  const Result result = RunRunner(dir, "--script long.txt");
  EXPECT_EQ(result.Status, 2);
  EXPECT_EQ(result.Output,
            "tolvar-run: long.txt:1: wait: 1000000000000 ms is longer than the longest run, 604800000 ms\n");
}

TEST(Runner, TheSameSeedAndScriptGiveTheSameBytes)
{
  const std::string script = "wait 1500\nsnap a.png\nscreen a.scr\ndac a.dac\nwait 500\nkey d\n";
  std::string outputs[2];
  for (std::string& output : outputs) {
    // Each run gets a new folder and a new data file, so nothing the first run wrote can reach the
    // second.
    TempDir dir;
    WritePatternDataFile(dir / "TOLVAR.DAT");
    WriteFileBytes(dir / "s.txt", script);
    const Result result = RunRunner(dir, "--seed 5 --script s.txt");
    EXPECT_EQ(result.Status, 0) << result.Output;
    // The data file is part of the comparison, because the program may change it during the run
    // and those bytes must repeat as well.
    output = ReadFileBytes(dir / "a.png") + ReadFileBytes(dir / "a.scr") + ReadFileBytes(dir / "a.dac") +
             ReadFileBytes(dir / "TOLVAR.DAT");
    EXPECT_EQ(ReadFileBytes(dir / "a.scr").size(), 64'000u);
    EXPECT_EQ(ReadFileBytes(dir / "a.dac").size(), 768u);
  }
  EXPECT_EQ(outputs[0], outputs[1]);
}

TEST(Runner, ASnapshotInEveryFrameOfAFadeShowsOneStepAFrame)
{
  TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  const std::string file = PatternDataFile();
  // One snapshot a millisecond into each frame of the menu's fade-in.
  std::string script;
  MachineTime at = 0;
  // DAC values end at 63, so the fade is complete by frame 63, and the last frames show that the
  // colours then stay where they are.
  for (int frame = 0; frame <= 65; ++frame) {
    // A millisecond after the start of the frame keeps the snapshot clear of the border between
    // two frames.
    const MachineTime next = FrameStart(frame) + kNsPerMs;
    const MachineTime delta = next - at;
    char line[64];
    // A wait is relative to the one before, so the script gets the difference, written exactly to
    // the nanosecond. The fraction must be padded to six digits: 14'000'005 ns is 14.000005 ms,
    // and without the zeros it would read as 14.5.
    std::snprintf(line, sizeof line, "wait %lld.%06lld\nsnap f%02d.png\n", static_cast<long long>(delta / kNsPerMs),
                  static_cast<long long>(delta % kNsPerMs), frame);
    script += line;
    // Taken from the exact time and not from the printed text, so no error can add up over the 66
    // frames.
    at = next;
  }
  script += "key d\n";
  WriteFileBytes(dir / "fade.txt", script);
  ASSERT_EQ(RunRunner(dir, "--script fade.txt").Status, 0);
  for (int frame = 0; frame <= 65; ++frame) {
    char name[16];
    std::snprintf(name, sizeof name, "f%02d.png", frame);
    RgbImage image;
    ASSERT_EQ(ReadRgbPng(dir / name, image), "");
    ASSERT_EQ(image.Width, 320);
    ASSERT_EQ(image.Height, 200);
    // Every pixel shows its register's value after `frame` steps up from black.
    for (int i = 0; i < 64'000; i += 97) {
      // In the data file 768 bytes of palette come first, then the picture at one byte a pixel.
      // The cast is needed because char may be signed, and an index above 127 would otherwise turn
      // negative and read before the palette.
      const auto index = static_cast<std::uint8_t>(file[768 + static_cast<std::size_t>(i)]);
      for (int c = 0; c < 3; ++c) {
        const int target = static_cast<std::uint8_t>(file[3 * index + static_cast<std::size_t>(c)]);
        // Each component rises by one a frame until it reaches its own target: with a target of 20
        // it is 5 in frame 5 and still 20 in frame 30. The result is then widened, because the PNG
        // holds 8-bit colours and the DAC 6-bit ones.
        const auto expected = WidenDacValue(static_cast<std::uint8_t>(std::min(target, frame)));
        ASSERT_EQ(image.Pixels[static_cast<std::size_t>(3 * i + c)], expected) << "frame " << frame << " pixel " << i;
      }
    }
  }
}

}  // namespace
}  // namespace tolvar::testing
