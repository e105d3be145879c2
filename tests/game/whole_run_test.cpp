// Games inside a whole run of the program: played from the menu by a
// script, one by hand with a pause and one by the autopilot, with the heap
// looked at whenever the program waits for a key; and a game won by the
// autopilot in tolvar-run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "datafile/layout.h"
#include "display/drawing.h"
#include "display/sheet_regions.h"
#include "game/game_blocks.h"
#include "game/game_screen.h"
#include "game/game_state.h"
#include "players/autopilot.h"
#include "support/pattern_data_file.h"
#include "support/program_run.h"
#include "support/runner.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

// MenuPicture, GameScreen and Sheet, from start-up to shutdown.
constexpr std::size_t kFrameBlocks = 3;
constexpr std::uint32_t kFrameBytes = 3 * 64'000;

struct GameEnd {
  std::uint16_t Score;
  std::uint16_t SnakeLength;
  bool Won;
};

// The heap when the program waits for a key: what the frame holds, the
// snake's nodes once there is a snake, and during a pause its block.
struct HeapAtKeyWait {
  bool Paused;
  std::size_t Blocks;
  std::uint32_t Bytes;
  std::size_t ExpectedBlocks;
  std::uint32_t ExpectedBytes;
};

TEST(WholeRunGames, AfterEveryGameTheHeapHoldsTheSnakeAloneAndAfterShutDownNothing)
{
  TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  const std::string script =
      "wait 1000\nkey s          # game 1, by hand: a pause, then on to the left edge\n"
      "wait 3000\nkey p\nwait 700\nkey P\n"
      "await\nkey x          # its game-over box\n"
      "await\nkey s          # game 2, the autopilot's\n"
      "await\nkey x          # the win box\n"
      "await\ntype Ada\nkey Enter\n"
      "await\nkey x          # the table\n"
      "await\nkey d\n";

  Autopilot pilot;
  int gamesStarted = 0;
  bool running = false;
  std::vector<GameEnd> ends;
  std::vector<HeapAtKeyWait> heaps;
  std::size_t blocksAfterShutDown = 99;
  RunSetup setup;
  setup.Config.Seed = 8;
  setup.Prepare = [&](HeadlessHost& host, Machine& machine) {
    host.OnEveryWait([&](MachineLink& link, WaitReason reason) {
      const bool now = GameState.Snake != nullptr && GameState.GameEnded == 0;
      if (now && !running) ++gamesStarted;
      if (!now && running) {
        ends.push_back(
            {GameState.Score, GameState.SnakeLength, GameState.Level == 15 && GameState.FoodsThisLevel == 15});
      }
      running = now;
      if (gamesStarted >= 2) pilot.OnWait(link, reason);
    });
    host.OnKeyWait([&](MachineLink&) {
      const bool paused = GameState.Snake != nullptr && GameState.GameEnded == 0;
      const std::size_t nodes = GameState.Snake == nullptr ? 0 : GameState.SnakeLength;
      heaps.push_back({paused, machine.Memory.BlocksInUse(), machine.Memory.BytesInUse(),
                       kFrameBlocks + nodes + (paused ? 1 : 0),
                       static_cast<std::uint32_t>(kFrameBytes + nodes * kNodeBytes + (paused ? kPauseBlockBytes : 0))});
    });
  };
  setup.Inspect = [&](Machine& machine) { blocksAfterShutDown = machine.Memory.BlocksInUse(); };
  const ProgramRun run = RunProgramIn(dir.Path(), script, setup);

  EXPECT_EQ(run.Status, 0) << run.Console;
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_EQ(ends[0].Score, 0) << "the seed's food lay on the first game's path";
  EXPECT_FALSE(ends[0].Won);
  EXPECT_EQ(ends[1].Score, 2250);
  EXPECT_EQ(ends[1].SnakeLength, 229);
  EXPECT_TRUE(ends[1].Won);
  EXPECT_EQ(pilot.Log().GamesWon, 1);

  const auto pauses = std::count_if(heaps.begin(), heaps.end(), [](const HeapAtKeyWait& h) { return h.Paused; });
  EXPECT_EQ(pauses, 1) << "one wait in the pause, for its P";
  // The menu three times, the pause, two ends, the name, the table.
  EXPECT_EQ(heaps.size(), 8u);
  for (std::size_t i = 0; i < heaps.size(); ++i) {
    EXPECT_EQ(heaps[i].Blocks, heaps[i].ExpectedBlocks) << "key wait " << i;
    EXPECT_EQ(heaps[i].Bytes, heaps[i].ExpectedBytes) << "key wait " << i;
  }
  EXPECT_EQ(blocksAfterShutDown, 0u);
}

// The digits of `value` right-aligned in the number field at `at`, taken
// from the strip at `stripTop` of the Sheet (its colour 0 shown as 6).
bool NumberShown(const std::string& screen, const std::string& sheet, ScreenPoint at, int value, int stripTop)
{
  char text[6];
  std::snprintf(text, sizeof text, "%5d", value);
  for (int i = 0; i < 5; ++i) {
    if (text[i] == ' ') continue;
    const int digit = text[i] - '0';
    for (int y = 0; y < kDigitHeight; ++y) {
      for (int x = 0; x < kDigitWidth; ++x) {
        auto expected = static_cast<std::uint8_t>(
            sheet[static_cast<std::size_t>((stripTop + y) * 320 + kDigitStripLeft + kDigitPitch * digit + x)]);
        if (expected == 0) expected = kDigitPaperColour;
        const auto shown =
            static_cast<std::uint8_t>(screen[static_cast<std::size_t>((at.Y + y) * 320 + at.X + kNumberPitch * i + x)]);
        if (shown != expected) return false;
      }
    }
  }
  return true;
}

TEST(WholeRunGames, TolvarRunWithTheAutopilotWinsAGameStartedByS)
{
  TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  // The game's end waits for a key that never comes: the run then ends
  // through ShutDown, as a closed window does.
  WriteFileBytes(dir / "win.txt", "wait 1000\nkey s\nawait\nscreen end.scr\n");
  const RunnerResult result = RunRunner(dir, "--seed 5 --autopilot --script win.txt");
  ASSERT_EQ(result.Status, 0) << result.Output;
  EXPECT_NE(result.Output.find("autopilot: 1 games started, 1 won, 0 lost"), std::string::npos) << result.Output;

  const std::string screen = ReadFileBytes(dir / "end.scr");
  ASSERT_EQ(screen.size(), 64'000u);
  const std::string sheet = PatternDataFile().substr(kSheetOffset, 64'000);
  for (int y = WinBox.Y1; y <= WinBox.Y2; ++y) {
    for (int x = WinBox.X1; x <= WinBox.X2; ++x) {
      ASSERT_EQ(screen[static_cast<std::size_t>((kWinBoxAt.Y + y - WinBox.Y1) * 320 + kWinBoxAt.X + x - WinBox.X1)],
                sheet[static_cast<std::size_t>(y * 320 + x)])
          << "the win box at " << x << "," << y;
    }
  }
  EXPECT_TRUE(NumberShown(screen, sheet, kScoreFieldAt, 2250, ScoreDigits));
  EXPECT_TRUE(NumberShown(screen, sheet, kLengthFieldAt, 229, LengthDigits));
  EXPECT_TRUE(NumberShown(screen, sheet, kLevelFieldAt, 15, LevelDigits));
}

// The pause drops every arrow; an autopilot that pressed one at each of its
// waits for a key kept machine time still for ever.
TEST(WholeRunGames, TheAutopilotLeavesAPauseAloneAndTheRunEnds)
{
  TempDir dir;
  WritePatternDataFile(dir / "TOLVAR.DAT");
  WriteFileBytes(dir / "pause.txt", "wait 2000\nkey S\nkey P\n");
  const RunnerResult result = RunRunner(dir, "--seed 3 --autopilot --script pause.txt --max-ms 600000", 60);
  EXPECT_EQ(result.Status, 0) << result.Output;
  EXPECT_NE(result.Output.find("autopilot: 1 games started, 0 won, 0 lost, 0 keys pressed"), std::string::npos)
      << result.Output;
}

}  // namespace
}  // namespace tolvar::testing
