// tolvar-run's --record and --replay: what does not go with them, a replay
// on other artwork, and recordings of runs whose snapshots woke the
// program, played back without them.
#include <gtest/gtest.h>

#include <algorithm>

#include "datafile/layout.h"
#include "support/case_name.h"
#include "support/pattern_data_file.h"
#include "support/runner.h"
#include "support/score_table.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

constexpr const char* kSession = "wait 1000\nkey c\nwait 2500\nkey x\nwait 2000\nkey d\n";

// A folder with the pattern data file and a replay of kSession recorded
// on it, with `script` beside it.
class RecordedFolder {
 public:
  explicit RecordedFolder(const std::string& recordingScript = kSession)
  {
    WritePatternDataFile(dir_ / "TOLVAR.DAT");
    WriteFileBytes(dir_ / "session.txt", recordingScript);
    const RunnerResult recorded = RunRunner(dir_, "--seed 9 --script session.txt --record session.replay");
    EXPECT_EQ(recorded.Status, 0) << recorded.Output;
    dataAfter_ = ReadFileBytes(dir_ / "TOLVAR.DAT");
  }
  const TempDir& Dir() const { return dir_; }
  const std::string& DataAfter() const { return dataAfter_; }

 private:
  TempDir dir_;
  std::string dataAfter_;
};

std::vector<std::string> Listing(const TempDir& dir)
{
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct RefusedRun {
  const char* Name;
  const char* Arguments;
  const char* Script;  // written as look.txt when not null
  const char* Says;
  friend void PrintTo(const RefusedRun& run, std::ostream* out) { *out << run.Name; }
};

class RefusedRunTest : public ::testing::TestWithParam<RefusedRun> {};

TEST_P(RefusedRunTest, EndsWithStatus2AndASentenceBeforeAnythingIsWritten)
{
  const RefusedRun& run = GetParam();
  RecordedFolder folder;
  if (run.Script != nullptr) WriteFileBytes(folder.Dir() / "look.txt", run.Script);
  const std::vector<std::string> before = Listing(folder.Dir());
  const RunnerResult result = RunRunner(folder.Dir(), run.Arguments);
  EXPECT_EQ(result.Status, 2) << result.Output;
  EXPECT_TRUE(result.Output.starts_with("tolvar-run: ")) << result.Output;
  EXPECT_NE(result.Output.find(run.Says), std::string::npos) << result.Output;
  EXPECT_TRUE(ReadFileBytes(folder.Dir() / "TOLVAR.DAT") == folder.DataAfter()) << "the data file changed";
  EXPECT_EQ(Listing(folder.Dir()), before) << "a file was written";
}

const RefusedRun kRefused[] = {
    {"ReplayWithASeed", "--replay session.replay --seed 3", nullptr, "--replay plays the recorded session alone"},
    {"ReplayWithAHeap", "--replay session.replay --heap 300000", nullptr, "no --record, --autopilot, --seed or --heap"},
    {"ReplayWithTheAutopilot", "--autopilot --replay session.replay", nullptr, "--replay plays the recorded session"},
    {"ReplayAndRecord", "--replay session.replay --record new.replay", nullptr, "--replay plays the recorded"},
    {"ReplayOnTheRealClock", "--replay session.replay --real-time", nullptr, "not with --real-time"},
    {"RecordOnTheRealClock", "--record new.replay --real-time", nullptr, "not with --real-time"},
    {"ReplayWithAKey", "--replay session.replay --script look.txt", "wait 500\nsnap a.png\nkey s\n",
     "look.txt:3: next to --replay a script has only snap, screen, dac and wait"},
    {"ReplayWithTypedText", "--replay session.replay --script look.txt", "type Ann\n", "look.txt:1: next to --replay"},
    {"ReplayWithAnAwait", "--replay session.replay --script look.txt", "await\ndac a.dac\n",
     "look.txt:1: next to --replay"},
    {"ReplayWithAQuit", "--replay session.replay --script look.txt", "wait 100\nquit\n", "look.txt:2: next to"},
    {"ReplayOfNoFile", "--replay nothere.replay", nullptr, "nothere.replay: cannot read the replay"},
    {"ReplayWithoutItsFile", "--replay", nullptr, "--replay needs a file"},
    {"RecordIntoNoFolder", "--record nothere/new.replay", nullptr, "cannot write the replay nothere/new.replay"},
    {"RecordOverTheDataFile", "--record ./TOLVAR.DAT", nullptr, "the replay ./TOLVAR.DAT would be taken for the data"},
    {"RecordByTheDataFilesName", "--record tolvar.dat", nullptr, "the replay tolvar.dat would be taken for the data"},
};

INSTANTIATE_TEST_SUITE_P(Refused, RefusedRunTest, ::testing::ValuesIn(kRefused), CaseName());

TEST(ReplayRunner, RecordingAndPlayingNeedTheDataFile)
{
  RecordedFolder folder;
  TempDir empty;
  std::filesystem::copy_file(folder.Dir() / "session.replay", empty / "session.replay");
  const RunnerResult replay = RunRunner(empty, "--replay session.replay");
  EXPECT_EQ(replay.Status, 2);
  EXPECT_EQ(replay.Output, "tolvar-run: the replay needs the data file it was recorded on: no TOLVAR.DAT in .\n");
  const RunnerResult record = RunRunner(empty, "--record new.replay");
  EXPECT_EQ(record.Status, 2);
  EXPECT_EQ(record.Output, "tolvar-run: no TOLVAR.DAT in .\n");
  EXPECT_FALSE(std::filesystem::exists(empty / "new.replay"));
}

TEST(ReplayRunner, OtherArtworkIsSaidOnceAndTheReplayPlaysOnIt)
{
  RecordedFolder folder;
  TempDir other;
  std::string bytes = PatternDataFile();
  bytes[InformationPictureOffset + 1000] = static_cast<char>(bytes[InformationPictureOffset + 1000] + 1);
  WriteFileBytes(other / "TOLVAR.DAT", bytes);
  std::filesystem::copy_file(folder.Dir() / "session.replay", other / "session.replay");
  const RunnerResult result = RunRunner(other, "--replay session.replay");
  EXPECT_EQ(result.Status, 0) << result.Output;
  EXPECT_TRUE(
      result.Output.starts_with("tolvar-run: the data file's artwork differs from the one session.replay "
                                "was recorded on (crc32:"))
      << result.Output;
  EXPECT_EQ(std::count(result.Output.begin(), result.Output.end(), '\n'), 1) << result.Output;
  EXPECT_EQ(BestScoreBytesOf(ReadFileBytes(other / "TOLVAR.DAT")), BestScoreBytesOf(folder.DataAfter()));
}

TEST(ReplayRunner, SnapshotsThatWokeTheRecordedRunAreWakesThatReplayWithoutThem)
{
  // A snapshot and an await each end a wait early: the program runs
  // once more in between, which the replay's wake lines repeat.
  RecordedFolder folder("wait 1000\nkey c\nwait 700.25\nsnap a.png\nawait\nsnap b.png\nkey x\nwait 2000\nkey d\n");
  const std::string replay = ReadFileBytes(folder.Dir() / "session.replay");
  EXPECT_NE(replay.find("\nwake "), std::string::npos) << replay;

  TempDir again;
  WritePatternDataFile(again / "TOLVAR.DAT");
  WriteFileBytes(again / "session.replay", replay);
  const RunnerResult plain = RunRunner(again, "--replay session.replay");
  EXPECT_EQ(plain.Status, 0) << plain.Output;
  // Other snapshots at other moments look without waking anything.
  WriteFileBytes(again / "look.txt", "wait 1200\nsnap c.png\nwait 0.000001\nscreen c.scr\nwait 2000\ndac c.dac\n");
  const RunnerResult looked = RunRunner(again, "--replay session.replay --script look.txt");
  EXPECT_EQ(looked.Status, 0) << looked.Output;
  EXPECT_EQ(ReadFileBytes(again / "c.scr").size(), 64'000u);
  EXPECT_EQ(ReadFileBytes(again / "c.dac").size(), 768u);
  EXPECT_TRUE(ReadFileBytes(again / "TOLVAR.DAT") == folder.DataAfter());
}

}  // namespace
}  // namespace tolvar::testing
