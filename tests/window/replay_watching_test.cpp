// Watching a replay in the real window: a game (the autopilot's first
// food, then a wall, the name typed, the window closed on the best
// scores) played back at every speed, with the idle waits skipped or not,
// ends on its end line's table every time; paused, each step shows one
// picture more, the one tolvar-run shows at that machine time, and
// nothing moves between the steps; the title says how it plays and where
// it is; at its end the last picture stays until the watcher closes it.
// Every wait of the test is on the program's own event channel.
#include <gtest/gtest.h>

#include <stdlib.h>

#include "common/session_recording.h"
#include "dimmed_picture.h"
#include "frame/program.h"
#include "game/game_state.h"
#include "host/common/host_lettering.h"
#include "host/common/replay_viewer.h"
#include "host/headless/headless_host.h"
#include "players/autopilot.h"
#include "replay/replay_parser.h"
#include "support/artwork_data_file.h"
#include "support/case_name.h"
#include "support/runner.h"
#include "support/score_table.h"
#include "support/temp_dir.h"
#include "tolvar_window_fixture.h"

namespace tolvar::testing {
namespace {

constexpr std::uint64_t kGameSeed = 3;
// The menu for a second, a game, its game-over box, a name in the table,
// and the window closed on the best scores.
constexpr const char* kGameSession =
    "wait 1000\nkey s\nawait\nwait 700\nkey Enter\nawait\ntype Viv\nwait 400\nkey Enter\nawait\nwait 1500\nquit\n";

// The session played on the headless host: the autopilot steers until the
// snake has eaten its first food, and then no more, so that it runs into
// a wall. Its replay, recorded as tolvar-run records one.
std::string RecordGame(const std::filesystem::path& folder)
{
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript(kGameSession, script, error)) << error;
  MachineConfig config;
  config.Seed = kGameSeed;
  config.CurrentDirectory = folder;
  HeadlessHost host(std::move(script), HeadlessOptions{.EchoConsole = false});
  Autopilot pilot;
  host.OnEveryWait([&pilot](MachineLink& link, WaitReason reason) {
    if (GameState.Score == 0) pilot.OnWait(link, reason);
  });
  SessionRecording recording;
  EXPECT_TRUE(recording.Start(folder / "game.replay", config, error)) << error;
  Machine machine(host, config);
  recording.Attach(machine);
  const int status = machine.Run(TolvarProgram);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(recording.Finish(machine, status), "");
  return ReadFileBytes(folder / "game.replay");
}

struct ReplayLine {
  MachineTime At = 0;
  std::string State;  // "SPEED SKIP PHASE"
};

class ReplayWatchingTest : public TolvarWindowTest {
 protected:
  ReplayWatchingTest()
  {
    // Our own artwork, so that the pictures compared are the game's, on a
    // table of zeros, which the game's one food enters.
    WriteFileBytes(DataFile(), WithZeroScores(ArtworkDataFileBytes()));
    playersFile_ = ReadFileBytes(DataFile());
    TempDir recording;
    WriteFileBytes(recording / "TOLVAR.DAT", playersFile_);
    replayText_ = RecordGame(recording.Path());
    WriteFileBytes(Folder() / "game.replay", replayText_);
    ReplayError error;
    EXPECT_TRUE(ParseReplay(replayText_, replay_, error)) << error.Line << ": " << error.Message;
    EXPECT_NE(replay_.End.Table, replay_.Header.Table) << "the game's score entered the table";
  }

  // Until the next line of the replay's state, or none.
  std::optional<ReplayLine> NextReplayLine()
  {
    const std::optional<HostEvent> event = events_->NextOf("replay", kProgramEndWait);
    if (!event) return std::nullopt;
    return ReplayLine{event->At, event->Text};
  }
  // Until the replay's state ends with `phase`, skipping others.
  std::optional<ReplayLine> AwaitPhase(const std::string& phase)
  {
    for (;;) {
      std::optional<ReplayLine> line = NextReplayLine();
      if (!line) {
        ADD_FAILURE() << "no replay line ending '" << phase << "'; stderr: " << ErrorOutput();
        return std::nullopt;
      }
      if (line->State.ends_with(" " + phase)) return line;
    }
  }
  // Until the window's title says `text`.
  bool AwaitTitle(const std::string& text)
  {
    std::string title;
    const bool said = PollUntil([&] {
      title = x_.Title(GameWindow());
      return title.find(text) != std::string::npos;
    });
    if (!said) ADD_FAILURE() << "the title says '" << title << "', not '" << text << "'";
    return said;
  }

  // tolvar-run's picture of the replay 1 ns after machine time `at`.
  RgbImage RunnerPictureAt(MachineTime at)
  {
    TempDir folder;
    WriteFileBytes(folder / "TOLVAR.DAT", playersFile_);
    WriteFileBytes(folder / "game.replay", replayText_);
    const MachineTime after = at + 1;
    const std::string fraction = std::to_string(after % kNsPerMs);
    WriteFileBytes(folder / "look.txt", "wait " + std::to_string(after / kNsPerMs) + "." +
                                            std::string(6 - fraction.size(), '0') + fraction + "\nsnap at.png\n");
    const RunnerResult played = RunRunner(folder, "--replay game.replay --script look.txt");
    EXPECT_EQ(played.Status, 0) << played.Output;
    RgbImage picture;
    EXPECT_EQ(ReadRgbPng(folder / "at.png", picture), "");
    return picture;
  }

  void ExpectThePlayersFileAsItWas()
  {
    EXPECT_TRUE(ReadFileBytes(DataFile()) == playersFile_) << "watching changed the player's data file";
  }

  std::string playersFile_;
  std::string replayText_;
  Replay replay_;
};

struct SpeedCase {
  const char* Name;
  int Speed;
  bool SkipIdle;
};

void PrintTo(const SpeedCase& c, std::ostream* out) { *out << c.Name; }

const SpeedCase kSpeeds[] = {
    {"Once", 1, false},
    {"Twice", 2, false},
    {"FourTimes", 4, false},
    {"EightTimes", 8, false},
    {"SixteenTimes", 16, false},
    {"ThirtyTwoTimes", 32, false},
    {"OnceSkippingIdle", 1, true},
    {"ThirtyTwoTimesSkippingIdle", 32, true},
};

class ReplaySpeedTest : public ReplayWatchingTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(ReplaySpeedTest, EndsOnItsEndTableAndStaysUntilClosed)
{
  const SpeedCase& c = GetParam();
  std::vector<std::string> arguments = {"--replay", "game.replay", "--speed", std::to_string(c.Speed)};
  if (c.SkipIdle) arguments.emplace_back("--skip-idle");
  StartTolvar("software", false, arguments);
  const std::string how = std::to_string(c.Speed) + (c.SkipIdle ? " skip" : " no-skip");
  const std::optional<ReplayLine> start = NextReplayLine();
  ASSERT_TRUE(start);
  EXPECT_EQ(start->At, 0);
  EXPECT_EQ(start->State, how + " playing");
  // The end: where the end line says, with its table (the program's end
  // is checked against the end line before this is said).
  const std::optional<ReplayLine> end = NextReplayLine();
  ASSERT_TRUE(end) << ErrorOutput();
  EXPECT_EQ(end->State, how + " ended") << ErrorOutput();
  EXPECT_EQ(end->At, replay_.End.At);
  ASSERT_TRUE(AwaitTitle("Tolvar: Replay ended, " + ReplayClockText(replay_.End.At) + " of " +
                         ReplayClockText(replay_.End.At)));
  // It stays until the watcher closes it.
  EXPECT_FALSE(WaitForEnd(std::chrono::milliseconds(0)));
  PressKeys({"Escape"});
  ASSERT_TRUE(AwaitEnd(0));
  EXPECT_EQ(ErrorOutput(), "");
  ExpectThePlayersFileAsItWas();
}

INSTANTIATE_TEST_SUITE_P(Speeds, ReplaySpeedTest, ::testing::ValuesIn(kSpeeds), CaseName());

TEST_F(ReplayWatchingTest, PausedEachStepShowsOnePictureMoreAndNothingMovesBetween)
{
  StartTolvar("software", false, {"--replay", "game.replay", "--speed", "2"});
  ASSERT_TRUE(NextReplayLine());
  ASSERT_TRUE(AwaitTitle("Tolvar: Replay 2\u00d7, "));
  // Into the game: its steps, a few seconds after the S that began it.
  ASSERT_FALSE(replay_.Events.empty());
  const MachineTime gameRuns = replay_.Events.front().At + MsToNs(4000);
  std::optional<HostEvent> shown;
  do {
    shown = events_->NextOf("present", kProgramEndWait);
    ASSERT_TRUE(shown) << ErrorOutput();
  } while (shown->At < gameRuns);
  PressKeys({"space"});
  const std::optional<ReplayLine> paused = AwaitPhase("paused");
  ASSERT_TRUE(paused);
  EXPECT_EQ(paused->State, "2 no-skip paused");
  ASSERT_TRUE(AwaitTitle(", paused, "));

  MachineTime last = paused->At;
  for (int step = 0; step < 3; ++step) {
    PressKeys({"Right"});
    // Nothing came while it stood still; then the step, its one picture,
    // and still again.
    std::optional<HostEvent> event = events_->Next(kProgramEndWait);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->What + " " + event->Text, "replay 2 no-skip stepping") << "step " << step;
    event = events_->Next(kProgramEndWait);
    ASSERT_TRUE(event);
    ASSERT_EQ(event->What, "present") << "step " << step;
    const MachineTime pictureAt = event->At;
    EXPECT_GT(pictureAt, last) << "step " << step;
    event = events_->Next(kProgramEndWait);
    ASSERT_TRUE(event);
    EXPECT_EQ(event->What + " " + event->Text, "replay 2 no-skip paused") << "step " << step;
    // The picture shown is the one the replay shows at that moment.
    const RgbImage expected = RunnerPictureAt(pictureAt);
    ASSERT_TRUE(WaitForDisplay(expected)) << "step " << step;
    last = pictureAt;
  }

  // Faster, still paused; then on, skipping, to the end.
  PressKeys({"4"});
  std::optional<ReplayLine> line = NextReplayLine();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->State, "8 no-skip paused");
  PressKeys({"space"});
  line = NextReplayLine();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->State, "8 no-skip playing");
  PressKeys({"s"});
  line = NextReplayLine();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->State, "8 skip playing");
  ASSERT_TRUE(AwaitTitle("Tolvar: Replay 8\u00d7, skipping idle, "));
  line = NextReplayLine();
  ASSERT_TRUE(line);
  EXPECT_EQ(line->State, "8 skip ended");
  EXPECT_EQ(line->At, replay_.End.At);
  x_.SendDeleteWindow(GameWindow());
  ASSERT_TRUE(AwaitEnd(0));
  EXPECT_EQ(ErrorOutput(), "");
  ExpectThePlayersFileAsItWas();
}

// What the window shows at a replay's end: its last picture dimmed, with
// the line along its bottom.
RgbImage DimmedWithTheLine(const RgbImage& picture, std::string_view text)
{
  const HostLine line = LayOutHostLine(text, HostLinePlace::Bottom);
  EXPECT_EQ(line.Band.Y + line.Band.Height, kScreenHeight);
  return DimmedWithLine(picture, line);
}

TEST_F(ReplayWatchingTest, AtItsEndTheLastPictureStaysDimmedWithALineSayingSo)
{
  // The session was closed on the best scores: its last picture is theirs,
  // as tolvar-run shows it at the moment of the quit.
  ASSERT_EQ(replay_.Events.back().What, ReplayEvent::Kind::Quit);
  const RgbImage last = RunnerPictureAt(replay_.Events.back().At - 1);
  StartTolvar("software", false, {"--replay", "game.replay", "--speed", "32", "--skip-idle"});
  ASSERT_TRUE(AwaitPhase("ended"));
  ASSERT_TRUE(WaitForDisplay(DimmedWithTheLine(last, "The replay has ended - Esc closes")));
  // Keys of the watcher's but Esc and Q do nothing more; Enter closes.
  PressKeys({"space", "Right", "Up"});
  PressKeys({"Return"});
  ASSERT_TRUE(AwaitEnd(0));
  EXPECT_EQ(ErrorOutput(), "");
}

TEST_F(ReplayWatchingTest, OutOfStepTheLastPictureSaysWhere)
{
  // Without the Enter that closes the game-over box, the box waits for a
  // key that the replay never gives.
  std::string text = replayText_;
  const std::size_t enter = text.find(" 13 28\n");
  ASSERT_NE(enter, std::string::npos);
  const std::size_t lineStart = text.rfind('\n', enter) + 1;
  text.erase(lineStart, enter + 7 - lineStart);
  WriteFileBytes(Folder() / "game.replay", text);
  StartTolvar("software", false, {"--replay", "game.replay", "--speed", "32"});
  const std::optional<ReplayLine> stopped = AwaitPhase("out-of-step");
  ASSERT_TRUE(stopped);
  const RgbImage box = RunnerPictureAt(stopped->At);
  ASSERT_TRUE(WaitForDisplay(DimmedWithTheLine(box, "The replay went out of step here - Esc closes")));
  ASSERT_TRUE(AwaitTitle("Tolvar: Replay out of step, "));
  EXPECT_NE(ErrorOutput().find("game.replay:"), std::string::npos) << ErrorOutput();
  PressKeys({"q"});
  ASSERT_TRUE(AwaitEnd(2));
  ExpectThePlayersFileAsItWas();
}

TEST_F(ReplayWatchingTest, StoppedWithEscapeItEndsAtOnce)
{
  StartTolvar("software", false, {"--replay", "game.replay"});
  ASSERT_TRUE(NextReplayLine());
  ASSERT_TRUE(AwaitKeyWait());
  PressKeys({"Escape"});
  ASSERT_TRUE(AwaitEnd(0));
  EXPECT_EQ(ErrorOutput(), "");
  ExpectThePlayersFileAsItWas();
}

}  // namespace
}  // namespace tolvar::testing
