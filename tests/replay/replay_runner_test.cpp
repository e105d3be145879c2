// tolvar-run's --record and --replay: what does not go with them, a replay
// on other artwork, and recordings of runs whose snapshots woke the
// program, played back without them.
#include <gtest/gtest.h>

#include <algorithm>

#include "datafile/layout.h"
#include "replay/replay_parser.h"
#include "support/case_name.h"
#include "support/pattern_data_file.h"
#include "support/runner.h"
#include "support/score_table.h"
#include "support/system_files.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

// Runs tolvar-run in temporary folders and checks it from outside, by its exit status, its output
// and the files it leaves. RecordedFolder first makes a real recording, so a replay test starts
// from a session.replay that the program wrote itself, next to the data file as that run left it.
// Refusals are rows of a table that share one test body, which prepares the folder, lists it, runs
// the program and compares. The remaining tests copy the replay or the data file into further
// folders, to play it without its data, on changed artwork or with other snapshots.
constexpr const char* kSession = "wait 1000\nkey c\nwait 2500\nkey x\nwait 2000\nkey d\n";

// A folder with the pattern data file and a replay of kSession recorded
// on it, with `script` beside it.
class RecordedFolder {
 public:
  // The default script presses c at 1000 ms, x at 3500 ms and d at 5500 ms, since each wait counts
  // on from the one before. A constructor cannot use ASSERT_EQ, which returns from its function,
  // so a failed recording is reported here and the test still goes on.
  explicit RecordedFolder(const std::string& recordingScript = kSession)
  {
    WritePatternDataFile(dir_ / "TOLVAR.DAT");
    WriteFileBytes(dir_ / "session.txt", recordingScript);
    const RunnerResult recorded = RunRunner(dir_, "--seed 9 --script session.txt --record session.replay");
    EXPECT_EQ(recorded.Status, 0) << recorded.Output;
    // Read after the recording, not before: the baseline is the file as the recorded session left
    // it, and a later change on disk does not reach this copy.
    dataAfter_ = ReadFileBytes(dir_ / "TOLVAR.DAT");
  }
  const TempDir& Dir() const { return dir_; }
  const std::string& DataAfter() const { return dataAfter_; }

 private:
  TempDir dir_;
  std::string dataAfter_;
};

// directory_iterator gives its entries in no fixed order, so the names are sorted to let two
// listings be compared with ==. Names alone are compared: a file overwritten in place does not
// show here, which is why the tests check the data file's bytes separately.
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
  // Given as one line of text, or as a list where an argument is empty: --replay followed by ''
  // could not be told from --replay alone in a plain line.
  ArgumentList Arguments;
  const char* Script;  // written as look.txt when not null
  // Looked for anywhere in the output, so a row may give just the part of the sentence that tells
  // its refusal from the others.
  const char* Says;
  // Makes what the case needs in the folder; false where the system
  // cannot.
  bool (*Prepare)(const std::filesystem::path& folder) = nullptr;
  // GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
  // instead of the raw bytes of the struct.
  friend void PrintTo(const RefusedRun& run, std::ostream* out) { *out << run.Name; }
};

class RefusedRunTest : public ::testing::TestWithParam<RefusedRun> {};

// The order matters: the script and whatever Prepare makes must be in the folder before it is
// listed, or they would count as files the program wrote. The run comes after the listing, and
// both comparisons after the run.
TEST_P(RefusedRunTest, EndsWithStatus2AndASentenceBeforeAnythingIsWritten)
{
  const RefusedRun& run = GetParam();
  RecordedFolder folder;
  if (run.Script != nullptr) WriteFileBytes(folder.Dir() / "look.txt", run.Script);
  // GTEST_SKIP returns from the test, so a case whose link, FIFO or device cannot be had here ends
  // before the program is started.
  if (run.Prepare != nullptr && !run.Prepare(folder.Dir().Path())) GTEST_SKIP() << "not on this system";
  const std::vector<std::string> before = Listing(folder.Dir());
  const RunnerResult result = RunRunner(folder.Dir(), run.Arguments);
  EXPECT_EQ(result.Status, 2) << result.Output;
  EXPECT_TRUE(result.Output.starts_with("tolvar-run: ")) << result.Output;
  EXPECT_NE(result.Output.find(run.Says), std::string::npos) << result.Output;
  // Compared inside EXPECT_TRUE so that a failure prints the short message and not the contents of
  // two binary files.
  EXPECT_TRUE(ReadFileBytes(folder.Dir() / "TOLVAR.DAT") == folder.DataAfter()) << "the data file changed";
  EXPECT_EQ(Listing(folder.Dir()), before) << "a file was written";
}

// Rows give the name, the arguments, the script or null, the expected words and, where needed,
// Prepare. A row without Prepare gets the null default and runs on every system.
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
    {"ReplayOfAnEmptyName", {"--replay", ""}, nullptr, "--replay needs a file: '' names none"},
    {"ReplayOfAFolder", "--replay old.replay", nullptr, "old.replay: is a folder, not a replay",
     [](const std::filesystem::path& f) { return std::filesystem::create_directory(f / "old.replay"); }},
    // A FIFO would wait for a writer, a device would never end.
    {"ReplayOfAFifo", "--replay fifo.replay", nullptr, "fifo.replay: is not a regular file (a FIFO or a device)",
     [](const std::filesystem::path& f) { return MakeFifo(f / "fifo.replay"); }},
    {"ReplayOfADevice", "--replay /dev/zero", nullptr, "/dev/zero: is not a regular file (a FIFO or a device)",
     [](const std::filesystem::path&) { return HasDeviceFiles(); }},
    {"ReplayLongerThanAReplayMayBe", "--replay huge.replay", nullptr,
     "huge.replay: is 134217729 bytes long, more than the 134217728 a replay may be",
     [](const std::filesystem::path& f) {
       // The file must exist before resize_file can lengthen it. It begins with a replay's first
       // line, so its length is what is left to refuse it for.
       WriteFileBytes(f / "huge.replay", "tolvar-replay 1\n");
       // 128 * 1024 * 1024 is 134217728, the largest length allowed, so one byte more gives the
       // 134217729 that the message names. The added bytes read as zeros.
       std::filesystem::resize_file(f / "huge.replay", 128 * 1024 * 1024 + 1);
       return true;
     }},
    {"RecordIntoNoFolder", "--record nothere/new.replay", nullptr,
     "the replay nothere/new.replay: cannot be written: no folder nothere"},
    {"RecordIntoAnEmptyName", {"--seed", "1", "--record", ""}, nullptr, "--record needs a file: '' names none"},
    {"RecordIntoAFolder", "--record old.replay", nullptr, "the replay old.replay is a folder, not a file",
     [](const std::filesystem::path& f) { return std::filesystem::create_directory(f / "old.replay"); }},
    {"RecordIntoAFifo", "--record fifo.replay", nullptr, "the replay fifo.replay is not a regular file (a FIFO or a",
     [](const std::filesystem::path& f) { return MakeFifo(f / "fifo.replay"); }},
    {"RecordOntoADevice", "--record /dev/null", nullptr, "the replay /dev/null is not a regular file (a FIFO or a",
     [](const std::filesystem::path&) { return HasDeviceFiles(); }},
    {"RecordOverTheDataFile", "--record ./TOLVAR.DAT", nullptr, "the replay ./TOLVAR.DAT would be taken for the data"},
    // The same file under another name: the replay would replace it.
    {"RecordThroughALinkToTheDataFile", "--seed 1 --record link.replay", nullptr,
     "the replay link.replay is the data file TOLVAR.DAT (the same file by another name or through a link), which it "
     "would replace",
     [](const std::filesystem::path& f) {
       std::error_code error;
       // A relative target is resolved from the link's own folder, so this reaches the data file
       // beside it. The overload with an error code does not throw, and a system that refuses
       // links skips the case.
       std::filesystem::create_symlink("TOLVAR.DAT", f / "link.replay", error);
       return !error;
     }},
    {"RecordThroughALinkToALink", "--record link.replay", nullptr, "the replay link.replay is the data file",
     [](const std::filesystem::path& f) {
       std::error_code error;
       std::filesystem::create_directory(f / "elsewhere");
       // Two links in a row: link.replay leads to elsewhere/first, and that leads to the data
       // file. Looking through one link finds just another link, so the whole chain has to be
       // followed to see which file would be replaced.
       std::filesystem::create_symlink(f / "TOLVAR.DAT", f / "elsewhere" / "first", error);
       if (!error) std::filesystem::create_symlink("elsewhere/first", f / "link.replay", error);
       return !error;
     }},
    {"RecordOntoASecondNameOfTheDataFile", "--record second.replay", nullptr,
     "the replay second.replay is the data file TOLVAR.DAT",
     [](const std::filesystem::path& f) {
       std::error_code error;
       // A hard link has no target to follow and its name does not resemble the data file's. That
       // both names are one file shows only when the files themselves are compared.
       std::filesystem::create_hard_link(f / "TOLVAR.DAT", f / "second.replay", error);
       return !error;
     }},
    {"RecordByTheDataFilesName", "--record tolvar.dat", nullptr, "the replay tolvar.dat would be taken for the data"},
    // Another spelling of the name, which is no file here: a link to
    // nothing is not replaced.
    {"RecordThroughALinkToTheDataFilesName", "--record named.replay", nullptr,
     "the replay named.replay: cannot be written: it is a link",
     [](const std::filesystem::path& f) {
       std::error_code error;
       // The target differs from TOLVAR.DAT in case alone. Where case counts in file names it does
       // not exist, so the refusal expected here is about the link and not about the data file.
       std::filesystem::create_symlink("tolvar.dat", f / "named.replay", error);
       return !error;
     }},
};

// Every row becomes a test of its own with its own RecordedFolder, so nothing a case prepares is
// seen by the next one.
INSTANTIATE_TEST_SUITE_P(Refused, RefusedRunTest, ::testing::ValuesIn(kRefused), CaseName());

TEST(ReplayRunner, RecordingAndPlayingNeedTheDataFile)
{
  RecordedFolder folder;
  TempDir empty;
  // Just the replay is copied, so the folder lacks the data file and nothing else that playing
  // needs.
  std::filesystem::copy_file(folder.Dir() / "session.replay", empty / "session.replay");
  const RunnerResult replay = RunRunner(empty, "--replay session.replay");
  EXPECT_EQ(replay.Status, 2);
  // The whole output is compared, so a second message would fail the test as well. Playing and
  // recording word the same lack differently.
  EXPECT_EQ(replay.Output, "tolvar-run: the replay needs the data file it was recorded on: no TOLVAR.DAT in .\n");
  const RunnerResult record = RunRunner(empty, "--record new.replay");
  EXPECT_EQ(record.Status, 2);
  EXPECT_EQ(record.Output, "tolvar-run: no TOLVAR.DAT in .\n");
  EXPECT_FALSE(std::filesystem::exists(empty / "new.replay"));
}

TEST(ReplayRunner, AReplayWithoutATemporaryFolderForItsCopyIsRefusedAndChangesNothing)
{
#ifdef _WIN32
  GTEST_SKIP() << "Windows takes its temporary folder from TMP and TEMP, and always an absolute one";
#endif
  RecordedFolder folder;
  const std::vector<std::string> before = Listing(folder.Dir());
  // The error text goes to a separate folder: err.txt beside the replay would itself change the
  // listing compared below.
  const TempDir capture;
  ChildSetup setup;
  setup.Arguments = {TOLVAR_RUN_PATH, "--replay", "session.replay"};
  setup.Folder = folder.Dir().Path();
  // Nothing creates "gone", so TMPDIR names a folder that does not exist.
  setup.Environment = {{"TMPDIR", (capture / "gone").string()}};
  setup.Errors = capture / "err.txt";
  EXPECT_EQ(RunProgram(setup, std::chrono::seconds(60)).Status, 2);
  EXPECT_EQ(ReadFileBytes(capture / "err.txt"),
            "tolvar-run: no folder for the replay's copy of the data file: TMPDIR "
            "names '" +
                (capture / "gone").string() + "': No such file or directory\n");
  EXPECT_EQ(Listing(folder.Dir()), before);
  EXPECT_TRUE(ReadFileBytes(folder.Dir() / "TOLVAR.DAT") == folder.DataAfter());
}

TEST(ReplayRunner, AReplayLongerThanADayPlaysToItsEnd)
{
  // The information screen left open for more than a day of machine time
  // (which the recording had to be let run for).
  TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  // 90000000 ms are 25 hours, past the 86400000 ms of a day. With the two waits of 1000 ms the
  // script comes to 90002000 ms, which the recording's limit of 100000000 ms leaves room for.
  WriteFileBytes(dir / "session.txt", "wait 1000\nkey c\nwait 90000000\nkey x\nwait 1000\nkey d\n");
  const RunnerResult recorded = RunRunner(dir, "--seed 2 --max-ms 100000000 --script session.txt --record long.replay");
  // ASSERT rather than EXPECT, because everything below needs the long.replay that this run makes.
  ASSERT_EQ(recorded.Status, 0) << recorded.Output;
  Replay replay;
  ReplayError error;
  ASSERT_TRUE(ReadReplayFile(dir / "long.replay", replay, error)) << error.Message;
  EXPECT_GT(replay.End.At, MsToNs(90'000'000));
  // Its end line says how long it runs; no other limit cuts it.
  const RunnerResult played = RunRunner(dir, "--replay long.replay");
  EXPECT_EQ(played.Status, 0) << played.Output;
  EXPECT_EQ(played.Output, "");
  // A limit asked for still counts.
  const RunnerResult cut = RunRunner(dir, "--replay long.replay --max-ms 5000");
  // The limit of 5000 ms falls inside the 25-hour wait that starts at 1000 ms, so the run is cut
  // long before the replay's end line.
  EXPECT_EQ(cut.Status, 2) << cut.Output;
  EXPECT_TRUE(cut.Output.starts_with("tolvar-run: stopped at the time limit of 5000 ms of machine time\n"))
      << cut.Output;
}

TEST(ReplayRunner, OtherArtworkIsSaidOnceAndTheReplayPlaysOnIt)
{
  RecordedFolder folder;
  TempDir other;
  std::string bytes = PatternDataFile();
  // Adding 1 changes the byte whatever it was, since the largest value wraps round. One byte
  // inside a picture is enough to give the artwork another fingerprint.
  bytes[InformationPictureOffset + 1000] = static_cast<char>(bytes[InformationPictureOffset + 1000] + 1);
  WriteFileBytes(other / "TOLVAR.DAT", bytes);
  std::filesystem::copy_file(folder.Dir() / "session.replay", other / "session.replay");
  const RunnerResult result = RunRunner(other, "--replay session.replay");
  EXPECT_EQ(result.Status, 0) << result.Output;
  // The comparison stops at "crc32:" because the digits after it depend on the data file's
  // contents.
  EXPECT_TRUE(
      result.Output.starts_with("tolvar-run: the data file's artwork differs from the one session.replay "
                                "was recorded on (crc32:"))
      << result.Output;
  EXPECT_EQ(std::count(result.Output.begin(), result.Output.end(), '\n'), 1) << result.Output;
  // Whole files cannot be compared here, as the changed artwork byte keeps them different. Equal
  // best scores show that the replay had the recorded session's result on the other artwork too.
  EXPECT_EQ(BestScoreBytesOf(ReadFileBytes(other / "TOLVAR.DAT")), BestScoreBytesOf(folder.DataAfter()));
}

TEST(ReplayRunner, SnapshotsThatWokeTheRecordedRunAreWakesThatReplayWithoutThem)
{
  // A snapshot and an await each end a wait early: the program runs
  // once more in between, which the replay's wake lines repeat.
  RecordedFolder folder("wait 1000\nkey c\nwait 700.25\nsnap a.png\nawait\nsnap b.png\nkey x\nwait 2000\nkey d\n");
  const std::string replay = ReadFileBytes(folder.Dir() / "session.replay");
  // The newline in front makes this match a line that begins with "wake", not the word somewhere
  // inside another line. Without such a line the rest of the test would prove nothing about wakes.
  EXPECT_NE(replay.find("\nwake "), std::string::npos) << replay;

  TempDir again;
  // A data file that no session has touched, as the recording had when it began.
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
  // Checked after both runs, so the plain replay and the one with snapshots must together leave
  // the same bytes as the recording did.
  EXPECT_TRUE(ReadFileBytes(again / "TOLVAR.DAT") == folder.DataAfter());
}

}  // namespace
}  // namespace tolvar::testing
