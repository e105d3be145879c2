// Replays and the real window: a session played in the window with
// --record (menu keys, a game steered with the arrows and paused, a name
// typed with an accented letter and a held key, the window closed in the
// best-score screen) plays back in tolvar-run to the same table and the
// same last picture; and --replay shows a replay in the window, deaf
// to the game's keys (the window's own and the watcher's work), on a
// private copy of the data file.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "board_view.h"
#include "datafile/layout.h"
#include "display/sheet_regions.h"
#include "game/game_rules.h"
#include "game/game_screen.h"
#include "keys/typematic.h"
#include "replay/replay_parser.h"
#include "support/pattern_data_file.h"
#include "support/runner.h"
#include "support/score_table.h"
#include "support/temp_dir.h"
#include "window_game_fixture.h"

namespace tolvar::testing {
namespace {

// Typematic repeats of the held key taken before it is let go.
constexpr int kRepeatsTaken = 2;

// "wait" to machine time `at` from the start, to the nanosecond.
std::string WaitTo(MachineTime at)
{
  const std::string fraction = std::to_string(at % kNsPerMs);
  return "wait " + std::to_string(at / kNsPerMs) + "." + std::string(6 - fraction.size(), '0') + fraction + "\n";
}

int CountKeys(const Replay& replay, std::uint8_t code, std::uint8_t scan)
{
  int count = 0;
  for (const ReplayEvent& event : replay.Events) {
    count += event.What == ReplayEvent::Kind::Key && event.Key == Keystroke{code, scan} ? 1 : 0;
  }
  return count;
}

using WindowReplayTest = WindowGameTest;

TEST_F(WindowReplayTest, ASessionRecordedInTheWindowReplaysToTheSameTableAndLastPicture)
{
  ZeroTheScores(DataFile());
  const GameReference reference = ReferenceGame(DataFile());
  ASSERT_TRUE(reference.Food) << "no food in tolvar-run's game";
  // é gets a key of its own that no PC keyboard has (window_play_test.cpp).
  ASSERT_TRUE(x_.GiveSpareKeyTo("eacute"));
  StartTolvar("software", false, {"--record", "session.replay"});

  // The menu's keys: the information screen, the best scores, a game.
  ASSERT_TRUE(AwaitKeyWait());
  PressKeys({"c"});
  ASSERT_TRUE(AwaitKeyWait());
  PressKeys({"space"});
  ASSERT_TRUE(AwaitKeyWait());
  PressKeys({"b"});
  ASSERT_TRUE(AwaitKeyWait());
  PressKeys({"Return"});
  ASSERT_TRUE(AwaitKeyWait());
  // One game of the window's seed, paused and steered onto its food, which
  // lies where tolvar-run's lies; it then runs into the edge.
  const RgbImage paused = StartAndAwaitPause(reference);
  const std::optional<Cell> food = ReadBoard(paused, reference.Dac).Food;
  ASSERT_TRUE(food);
  EXPECT_EQ(*food, *reference.Food);
  int pressedP = 1;
  ASSERT_TRUE(SteerOntoTheFood(reference, *food, paused, pressedP));
  // The game-over box listens for the key that closes it.
  RgbImage over;
  ASSERT_TRUE(AwaitGameOver(reference, over));
  const std::optional<Cell> next = ReadBoard(over, reference.Dac).Food;
  ASSERT_TRUE(next);
  EXPECT_NE(*next, *food) << "the food was not eaten";
  PressKeys({"Return"});
  // The name entry in the best-score screen.
  ASSERT_TRUE(AwaitKeyWait());
  TypeText("é");
  ASSERT_TRUE(AwaitKeyWait());
  const MachineTime pressedAt = HoldForRepeats("a", kRepeatsTaken);
  ASSERT_GE(pressedAt, 0);
  // Escape, which the entry ignores, as the last key: once the program
  // waits after it (at no time of a repeat), it has drawn all it will.
  PressKeys({"Escape"});
  const auto aRepeatsTime = [&](MachineTime t) {
    for (int n = 0; TypematicRepeatTime(pressedAt, n) <= t; ++n) {
      if (TypematicRepeatTime(pressedAt, n) == t) return true;
    }
    return false;
  };
  MachineTime waitedAt = 0;
  do {
    ASSERT_TRUE(AwaitKeyWait(kWindowWait, &waitedAt));
  } while (aRepeatsTime(waitedAt));
  const RgbImage last = Displayed();
  x_.SendDeleteWindow(GameWindow());
  ASSERT_TRUE(AwaitEnd());
  EXPECT_EQ(ErrorOutput(), "");

  Replay replay;
  ReplayError error;
  ASSERT_TRUE(ReadReplayFile(Folder() / "session.replay", replay, error)) << error.Line << ": " << error.Message;
  ASSERT_FALSE(replay.Events.empty());
  EXPECT_EQ(replay.Events.back().What, ReplayEvent::Kind::Quit) << "the window was closed";
  EXPECT_EQ(CountKeys(replay, 130, 0), 1) << "é in code page 437, as typed text";
  EXPECT_GE(CountKeys(replay, 'a', 30), 3) << "the held key repeats";
  EXPECT_EQ(CountKeys(replay, 'p', 25), pressedP);
  EXPECT_GE(CountKeys(replay, 0, 72) + CountKeys(replay, 0, 75) + CountKeys(replay, 0, 77) + CountKeys(replay, 0, 80),
            1)
      << "steered";

  // Played back beside a data file of another table, which stays as it
  // was (the replay plays on a copy with its own and ends with the table
  // the window left: status 0); a snapshot at the moment of the quit shows
  // what the window showed last.
  TempDir replayFolder;
  WritePatternDataFile(replayFolder / "TOLVAR.DAT");
  WriteFileBytes(replayFolder / "look.txt", WaitTo(replay.Events.back().At) + "snap last.png\n");
  std::filesystem::copy_file(Folder() / "session.replay", replayFolder / "session.replay");
  const RunnerResult played = RunRunner(replayFolder, "--replay session.replay --script look.txt");
  EXPECT_EQ(played.Status, 0) << played.Output;
  EXPECT_EQ(played.Output, "");
  EXPECT_TRUE(ReadFileBytes(replayFolder / "TOLVAR.DAT") == PatternDataFile()) << "the player's data file changed";
  ASSERT_TRUE(replay.End.Table);
  EXPECT_EQ(std::string(replay.End.Table->begin(), replay.End.Table->end()),
            BestScoreBytesOf(ReadFileBytes(DataFile())));
  RgbImage snapshot;
  ASSERT_EQ(ReadRgbPng(replayFolder / "last.png", snapshot), "");
  EXPECT_TRUE(SamePicture(snapshot, last)) << DescribeDifference(last, snapshot);
}

// A replay recorded by tolvar-run on a table of zeros: the information
// screen opened from the menu, shown for some seconds (so that a busy test
// machine sees it too) and closed, and the menu left.
constexpr const char* kWatchedSession = "wait 1000\nkey c\nwait 6000\nkey x\nwait 2500\nkey d\n";
constexpr const char* kInformationShown = "wait 1000\nkey c\nwait 2500\n";

// Watching a replay: the player's own data file, which has another table
// than the replay's, and a temporary folder of the test's own.
class WindowWatchTest : public TolvarWindowTest {
 protected:
  WindowWatchTest()
  {
    const char* previous = std::getenv("TMPDIR");
    if (previous != nullptr) previousTemp_ = previous;
    setenv("TMPDIR", temp_.Path().c_str(), 1);

    TempDir recording;
    WriteFileBytes(recording / "TOLVAR.DAT", ReadFileBytes(DataFile()));
    ZeroTheScores(recording / "TOLVAR.DAT");
    WriteFileBytes(recording / "session.txt", kWatchedSession);
    const RunnerResult recorded = RunRunner(recording, "--seed 4 --script session.txt --record watched.replay");
    EXPECT_EQ(recorded.Status, 0) << recorded.Output;
    replayText_ = ReadFileBytes(recording / "watched.replay");
    WriteFileBytes(Folder() / "watched.replay", replayText_);
    playersFile_ = ReadFileBytes(DataFile());
  }
  ~WindowWatchTest() override
  {
    if (previousTemp_) {
      setenv("TMPDIR", previousTemp_->c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }

  // The player's file as it was, and no private copy left behind.
  void ExpectNothingChanged()
  {
    EXPECT_TRUE(ReadFileBytes(DataFile()) == playersFile_) << "the player's data file changed";
    EXPECT_TRUE(std::filesystem::is_empty(temp_.Path())) << "the private copy was left behind";
  }

  TempDir temp_;
  std::optional<std::string> previousTemp_;
  std::string replayText_;
  std::string playersFile_;
};

TEST_F(WindowWatchTest, AReplayShowsTheSessionAndHearsNoneOfTheGamesKeys)
{
  const RgbImage information = RunnerSnapshot(DataFile(), kInformationShown);
  StartTolvar("software", false, {"--replay", "watched.replay"});
  // The replay's menu, then its information screen, wait for keys.
  ASSERT_TRUE(AwaitKeyWait());
  ASSERT_TRUE(AwaitKeyWait());
  ASSERT_TRUE(WaitForDisplay(information)) << ErrorOutput();
  // Any of these would close the information screen, and B, C or D at the
  // menu would show a screen or leave: the replay would go out of step.
  PressKeys({"b", "c", "d", "Return", "Left"});
  TypeText("x");
  PressKeys({"F12"});
  const std::filesystem::path shotFile = PicturesFolder() / "tolvar-shot-001.png";
  ASSERT_TRUE(PollUntil([&] { return std::filesystem::exists(shotFile); }));
  // Played to its end, where its last picture stays until closed.
  std::optional<HostEvent> line;
  do {
    line = events_->NextOf("replay", kProgramEndWait);
    ASSERT_TRUE(line) << ErrorOutput();
  } while (line->Text != "1 no-skip ended");
  PressKeys({"Return"});
  ASSERT_TRUE(AwaitEnd());
  EXPECT_EQ(ErrorOutput(), "tolvar: screenshot " + shotFile.string() + " and " +
                               (PicturesFolder() / "tolvar-shot-001-1600x1200.png").string() + "\n");
  RgbImage shot;
  ASSERT_EQ(ReadRgbPng(shotFile, shot), "");
  EXPECT_TRUE(SamePicture(shot, information)) << DescribeDifference(shot, information);
  ExpectNothingChanged();
}

TEST_F(WindowWatchTest, ClosingTheWindowStopsTheReplay)
{
  const RgbImage information = RunnerSnapshot(DataFile(), kInformationShown);
  StartTolvar("software", false, {"--replay", "watched.replay"});
  // The replay's menu, then its information screen, wait for keys.
  ASSERT_TRUE(AwaitKeyWait());
  ASSERT_TRUE(AwaitKeyWait());
  ASSERT_TRUE(WaitForDisplay(information)) << ErrorOutput();
  x_.SendDeleteWindow(GameWindow());
  ASSERT_TRUE(AwaitEnd());
  EXPECT_EQ(ErrorOutput(), "");
  ExpectNothingChanged();
}

TEST_F(WindowWatchTest, AReplayOutOfStepStopsWithItsLineAndStatus2)
{
  // Without the key that closes the information screen, the screen waits
  // for a key that the replay never gives.
  std::string text = replayText_;
  const std::size_t x = text.find(" 120 45\n");
  ASSERT_NE(x, std::string::npos);
  const std::size_t lineStart = text.rfind('\n', x) + 1;
  const int line =
      static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(lineStart), '\n')) + 1;
  text.erase(lineStart, x + 8 - lineStart);
  WriteFileBytes(Folder() / "watched.replay", text);
  StartTolvar("software", false, {"--replay", "watched.replay"});
  // Where it went out of step, the window stays until closed.
  std::optional<HostEvent> stopped;
  do {
    stopped = events_->NextOf("replay", kProgramEndWait);
    ASSERT_TRUE(stopped) << ErrorOutput();
  } while (stopped->Text != "1 no-skip out-of-step");
  EXPECT_TRUE(ErrorOutput().starts_with("tolvar: watched.replay:" + std::to_string(line) + ": out of step: "))
      << ErrorOutput();
  x_.SendDeleteWindow(GameWindow());
  ASSERT_TRUE(AwaitEnd(2));
  ExpectNothingChanged();
}

TEST_F(WindowWatchTest, AMalformedReplayIsRefusedBeforeTheWindowOpens)
{
  WriteFileBytes(Folder() / "watched.replay", replayText_.substr(0, replayText_.size() / 2));
  StartTolvar("software", false, {"--replay", "watched.replay"});
  ASSERT_TRUE(AwaitEnd(2));
  EXPECT_TRUE(ErrorOutput().starts_with("tolvar: watched.replay:")) << ErrorOutput();
  EXPECT_FALSE(x_.WaitForWindow("Tolvar", std::chrono::milliseconds(0), true));
  ExpectNothingChanged();
}

}  // namespace
}  // namespace tolvar::testing
