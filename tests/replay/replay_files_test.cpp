// Replays and the files around them, on real files and real processes: a
// recording is a file of its own in its place from its first line (a
// recording killed midway leaves it there, cut short; a full disk leaves
// nothing of it and says so once), and a replay killed while it plays
// leaves the player's data file as it was, since it plays on a copy.
// POSIX only: a limit on a file's size, signals.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <thread>

#include "replay/replay_parser.h"
#include "replay/replay_writer.h"
#include "support/pattern_data_file.h"
#include "support/run_program.h"
#include "support/runner.h"
#include "support/said_in_a_child.h"
#include "support/score_table.h"
#include "support/temp_dir.h"
#include "tolvar_version.h"

namespace tolvar::testing {
namespace {

namespace fs = std::filesystem;

// Checks what is on disk after a recording or a replay stops early. Two tests drive ReplayWriter
// in a child process whose file sizes are limited, so a write fails as on a full disk, and get
// back what it said as one string. The other two start tolvar-run, wait until a file shows that it
// has got far enough, and stop it with a signal. This limit bounds only that waiting, so a program
// that hangs at its start fails the test instead of holding it.
constexpr auto kProgramStartWait = std::chrono::seconds(60);

// Both writer tests share this header. Fields not set here keep the values that ReplayHeader gives
// them.
ReplayHeader AHeader()
{
  ReplayHeader header;
  header.ProgramVersion = kTolvarVersion;
  header.Seed = 1;
  header.Artwork = "crc32:0badf00d";
  return header;
}

TEST(ReplayFiles, ADiskFullAtTheHeaderRecordsNothingLeavesTheOldReplayAndSaysWhy)
{
  const TempDir dir;
  const fs::path path = dir / "game.replay";
  WriteFileBytes(path, "an older replay\n");
  // The header is longer than 100 bytes, since its table alone takes 560 hexadecimal digits, so
  // the writing fails before any key is recorded.
  const std::string said = SaidInAChild([] { return LimitFileSizes(100); },
                                        [&] {
                                          ReplayWriter writer;
                                          std::string error;
                                          if (writer.Open(path, AHeader(), error)) return std::string("opened");
                                          const std::vector<HandedInput> key = {{HandedInput::Kind::Key, {115, 31}}};
                                          // Open has failed, so these two calls must do nothing:
                                          // no file appears and Error() stays empty, which is why
                                          // the expected text ends at the bar.
                                          writer.WaitEnded(1, 0, key);
                                          writer.End(1, 0, 0, ReplayTable{});
                                          return error + "|" + writer.Error();
                                        });
  EXPECT_EQ(said, "the replay " + path.string() + ": cannot be written: File too large|");
  EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"game.replay"}) << "something was left beside it";
  EXPECT_EQ(ReadFileBytes(path), "an older replay\n");
}

TEST(ReplayFiles, ADiskThatFillsMidSessionKeepsTheReplaySoFarAndSaysSoOnce)
{
  const TempDir dir;
  const fs::path path = dir / "game.replay";
  // 1000 bytes hold the header but not a hundred keys after it. Even the shortest line, "key 1 1
  // 115 31" with its newline, is 15 bytes, so they would need 1500.
  const std::string said = SaidInAChild([] { return LimitFileSizes(1000); },
                                        [&] {
                                          ReplayWriter writer;
                                          std::string error;
                                          if (!writer.Open(path, AHeader(), error)) return "not opened: " + error;
                                          const std::vector<HandedInput> key = {{HandedInput::Kind::Key, {115, 31}}};
                                          // Wait and time rise together, because a replay's lines
                                          // may not go backwards in either.
                                          for (std::uint64_t wait = 1; wait <= 100; ++wait)
                                            writer.WaitEnded(wait, static_cast<MachineTime>(wait), key);
                                          // Taken before End, so that the two halves can be
                                          // compared: a writer that has stopped keeps its first
                                          // error and End does not change it.
                                          const std::string first = writer.Error();
                                          writer.End(100, 100, 0, ReplayTable{});
                                          return first + "|" + writer.Error();
                                        });
  const std::string stopped = "the replay " + path.string() + " stopped: File too large";
  EXPECT_EQ(said, stopped + "|" + stopped);
  const std::string text = ReadFileBytes(path);
  EXPECT_TRUE(text.starts_with("tolvar-replay 1\nprogram ")) << text;
  // Without an end line the file cannot pass for a whole session, and ReadReplayFile refuses it
  // below.
  EXPECT_EQ(text.find("\nend "), std::string::npos) << "an end line after the disk was full";
  EXPECT_EQ(NamesIn(dir.Path()), std::vector<std::string>{"game.replay"});
  Replay replay;
  ReplayError error;
  EXPECT_FALSE(ReadReplayFile(path, replay, error));
}

// A session of a thousand snapshots after a key, which takes seconds:
// long enough to be stopped in the middle.
std::string SlowScript()
{
  // The key comes before the snapshots, so the recording has its first key line while nearly all
  // of the work is still ahead.
  std::string script = "wait 1000\nkey c\n";
  for (int i = 0; i < 1000; ++i) script += "wait 5\nsnap look.png\n";
  return script + "key x\nwait 1000\nkey d\n";
}

// Until the file holds `text`, or the program ended.
bool AwaitText(ChildProcess& program, const fs::path& file, const std::string& text)
{
  const auto until = std::chrono::steady_clock::now() + kProgramStartWait;
  while (std::chrono::steady_clock::now() < until && program.Running()) {
    std::error_code ignored;
    // The file may not be there yet. The error code keeps exists() from throwing, and a failed
    // look counts as not yet.
    if (fs::exists(file, ignored) && ReadFileBytes(file).find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // An ended program counts as a failure even if the text is in the file, since the caller needs
  // it alive to stop it.
  return false;
}

TEST(ReplayFiles, ARecordingKilledMidwayLeavesItsReplayCutShortInItsPlace)
{
  const TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  WriteFileBytes(dir / "slow.txt", SlowScript());
  // The older text has no line that begins with "key ", so the wait below can be met only by the
  // new recording in the same place.
  WriteFileBytes(dir / "game.replay", "an older replay\n");
  ChildProcess run({.Arguments = {TOLVAR_RUN_PATH, "--seed", "3", "--script", "slow.txt", "--record", "game.replay"},
                    .Folder = dir.Path()});
  ASSERT_TRUE(AwaitText(run, dir / "game.replay", "\nkey ")) << "the recording did not get to its first key";
  // SIGKILL cannot be caught, so the program gets no chance to finish the replay or tidy up. What
  // is found afterwards is what it had already written.
  run.Signal(SIGKILL);
  EXPECT_EQ(run.Wait().Signal, SIGKILL);
  Replay replay;
  ReplayError error;
  EXPECT_FALSE(ReadReplayFile(dir / "game.replay", replay, error));
  EXPECT_NE(error.Message.find("cut short"), std::string::npos) << error.Message;
  for (const std::string& name : NamesIn(dir.Path())) {
    EXPECT_FALSE(name.starts_with(".game.replay.")) << "a temporary was left: " << name;
  }
}

TEST(ReplayFiles, AReplayKilledWhileItPlaysLeavesThePlayersTableAsItWas)
{
  // Recorded on a table of zeros, so the replay's table is not the
  // player's.
  const TempDir recording;
  WriteFileBytes(recording / "TOLVAR.DAT", WithZeroScores(PatternDataFile()));
  WriteFileBytes(recording / "session.txt", "wait 1000\nkey c\nwait 6000\nkey x\nwait 1000\nkey d\n");
  const RunnerResult recorded = RunRunner(recording, "--seed 5 --script session.txt --record win.replay");
  ASSERT_EQ(recorded.Status, 0) << recorded.Output;

  const TempDir player;
  const TempDir temporary;
  WritePatternDataFile(player / "TOLVAR.DAT");
  const std::string players = ReadFileBytes(player / "TOLVAR.DAT");
  fs::copy_file(recording / "win.replay", player / "win.replay");
  std::string looks;
  // The script only looks, as the keys come from the replay. Its waits add up to 1000 times 5 ms,
  // or 5 s, which fits in the 8 s of waits that were recorded.
  for (int i = 0; i < 1000; ++i) looks += "wait 5\nsnap look.png\n";
  WriteFileBytes(player / "long-snaps.txt", looks);
  // A TMPDIR of the test's own keeps temporary files that the stopped program may leave there out
  // of the shared folder.
  ChildProcess run({.Arguments = {TOLVAR_RUN_PATH, "--replay", "win.replay", "--script", "long-snaps.txt"},
                    .Folder = player.Path(),
                    .Environment = {{"TMPDIR", temporary.Path().string()}}});
  const auto until = std::chrono::steady_clock::now() + kProgramStartWait;
  // The first picture shows that the replay is past its checks and playing. Stopping any earlier
  // would say nothing about the data file during play.
  while (!fs::exists(player / "look.png") && run.Running() && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ASSERT_TRUE(run.Running()) << "the replay was over before it could be stopped";
  // As `timeout` stops it.
  run.Signal(SIGTERM);
  // The signal itself is the reported end, so the program was stopped by it and did not reach an
  // exit of its own.
  EXPECT_EQ(run.Wait().Signal, SIGTERM);
  EXPECT_TRUE(ReadFileBytes(player / "TOLVAR.DAT") == players) << "the player's data file changed";
}

}  // namespace
}  // namespace tolvar::testing
