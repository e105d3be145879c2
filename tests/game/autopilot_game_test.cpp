// Whole games won by the autopilot through PlayGame, watched step by step:
// the win and what it leaves, how the autopilot steers, and the length of
// every step in machine time at every level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "datafile/resident.h"
#include "display/fades.h"
#include "display/sheet_regions.h"
#include "game/game_blocks.h"
#include "game/game_rules.h"
#include "game/game_screen.h"
#include "game/play_game_fixture.h"
#include "keys/key_names.h"
#include "machine/retrace.h"
#include "players/autopilot.h"
#include "support/case_name.h"

namespace tolvar::testing {
namespace {

constexpr std::uint16_t kWinningScore = kLastLevel * kFoodsPerLevel * kPointsPerFood;
constexpr std::uint16_t kWinningLength = kStartLength + kLastLevel * kFoodsPerLevel;
static_assert(kWinningScore == 2250 && kWinningLength == 229);
constexpr MachineTime kFrameNs = FrameStart(1);
// Frame starts and tick times are whole nanoseconds, rounded down.
constexpr MachineTime kRoundingNs = 2;

std::uint8_t Opposite(std::uint8_t direction) { return static_cast<std::uint8_t>((direction + 1) % 4 + 1); }

class AutopilotGameTest : public PlayGameTest {
 protected:
  // A game steered by the autopilot; `keysAfter` answer the end.
  void PlayWon(GameWatch& watch, std::uint64_t seed, const std::vector<Keystroke>& keysAfter)
  {
    if (keysAfter.size() == 1) FillBestScores(kWinningScore);  // a win only equals them
    watch.AtEveryWait([this](MachineLink& link, WaitReason reason) { pilot_.OnWait(link, reason); });
    for (const Keystroke key : keysAfter) watch.TypeAtKeyWait(key);
    Play(watch, seed);
  }
  // Every entry of the table at `score`, which a score must beat to enter.
  static void FillBestScores(std::uint16_t score)
  {
    for (BestScoreEntry& entry : GameState.BestScores) entry.Score = score;
  }
  Autopilot pilot_;
};

struct SeedCase {
  const char* Name;
  std::uint64_t Seed;
};
void PrintTo(const SeedCase& c, std::ostream* out) { *out << c.Name; }

class AutopilotSeedTest : public AutopilotGameTest, public ::testing::WithParamInterface<SeedCase> {};

TEST_P(AutopilotSeedTest, TheAutopilotWinsFromEverySeedAndLeavesOnlyTheSnake)
{
  const std::uint64_t seed = GetParam().Seed;
  GameWatch watch;
  watch.KeepScreensOfTheEnd();
  PlayWon(watch, seed, {KeystrokeForCharacter('x')});

  EXPECT_EQ(GameState.GameEnded, 1);
  EXPECT_EQ(GameState.Level, 15);
  EXPECT_EQ(GameState.FoodsThisLevel, 15);
  EXPECT_EQ(GameState.Score, kWinningScore);
  EXPECT_EQ(GameState.SnakeLength, kWinningLength);
  EXPECT_EQ(SnakeCells().size(), kWinningLength);
  EXPECT_EQ(pilot_.Log().GamesStarted, 1);
  EXPECT_EQ(pilot_.Log().GamesWon, 1);
  EXPECT_EQ(pilot_.Log().GamesLost, 0);

  // None of its keys was left for the end: the program waited for the
  // one key we typed, with the win box over what the last step left.
  EXPECT_EQ(watch.KeysPressedAfterTheEnd(), 0);
  EXPECT_EQ(watch.Steps().back().KeysWaiting, 0);
  ASSERT_EQ(watch.KeyWaits().size(), 1u);
  const KeyWaitRecord& end = watch.KeyWaits()[0];
  EXPECT_EQ(end.StepsSoFar, watch.Steps().size());
  EXPECT_FALSE(BoxShown(watch.Steps().back().Screen, kWinBoxAt, WinBox));
  EXPECT_TRUE(BoxShown(end.Screen, kWinBoxAt, WinBox));
  EXPECT_TRUE(DifferOnlyUnder(watch.Steps().back().Screen, end.Screen, kWinBoxAt, WinBox));
  EXPECT_EQ(end.BlocksInUse, kWinningLength);
  EXPECT_EQ(end.BytesInUse, kWinningLength * kNodeBytes);

  EXPECT_TRUE(DacBlack());
  EXPECT_EQ(M().Memory.BlocksInUse(), kWinningLength) << "exactly the snake's nodes";
  EXPECT_EQ(M().Memory.BytesInUse(), kWinningLength * kNodeBytes);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutopilotSeedTest,
                         ::testing::Values(SeedCase{"Seed1", 1}, SeedCase{"Seed42", 42}, SeedCase{"Seed31337", 31337}),
                         CaseName());

TEST_F(AutopilotGameTest, TheAutopilotNeverTurnsBackAndEveryStepIsAStepOfTheGame)
{
  GameWatch watch;
  PlayWon(watch, 7, {KeystrokeForCharacter('x')});
  const std::vector<StepRecord>& steps = watch.Steps();
  ASSERT_GT(steps.size(), 228u);
  EXPECT_GT(pilot_.Log().KeysPressed, 0);
  for (std::size_t k = 1; k < steps.size(); ++k) {
    ASSERT_NE(steps[k].Direction, Opposite(steps[k - 1].Direction)) << "step " << k;
    // The head went one cell on, into a cell of its own.
    const Cell from = HeadOf(steps[k - 1]);
    const Cell to = HeadOf(steps[k]);
    ASSERT_EQ(std::abs(from.Row - to.Row) + std::abs(from.Col - to.Col), 1) << "step " << k;
    const std::vector<Cell>& cells = steps[k].Cells;
    ASSERT_EQ(std::count(cells.begin(), cells.end(), to), 1) << "step " << k;
    ASSERT_LE(steps[k].KeysWaiting, 1) << "at most one key ahead";
  }
}

TEST_F(AutopilotGameTest, AWinEnteredAsABestScoreStillLeavesTheColourRegistersBlack)
{
  FillBestScores(0);
  GameWatch watch;
  // The key after the win box, the name (just Enter), the key after the table.
  PlayWon(watch, 3, {KeystrokeForCharacter('x'), KeystrokeFor(NamedKey::Enter), KeystrokeForCharacter('x')});
  EXPECT_TRUE(watch.AllTyped());
  EXPECT_EQ(watch.KeyWaits().size(), 3u);
  EXPECT_EQ(GameState.BestScores[0].Score, kWinningScore);
  EXPECT_TRUE(DacBlack());
  EXPECT_EQ(M().Memory.BlocksInUse(), kWinningLength);
}

// A step lasts five ticks from its reset of TickCount (4 to 5 ms, by the
// timer's phase), then StepDelay; a rise of the level adds its two fades of
// 64 frames each, after which the ticks have long passed and only the new
// StepDelay is waited.
TEST_F(AutopilotGameTest, EveryStepLastsFiveTicksAndItsStepDelayAndARiseItsTwoFadesMore)
{
  GameWatch watch;
  PlayWon(watch, 11, {KeystrokeForCharacter('x')});
  const std::vector<StepRecord>& steps = watch.Steps();
  ASSERT_FALSE(watch.KeyWaits().empty());

  struct Range {
    MachineTime Shortest = kForever;
    MachineTime Longest = 0;
    int Count = 0;
  };
  std::array<Range, 16> plain{};
  std::array<Range, 16> rise{};
  for (std::size_t k = 1; k < steps.size(); ++k) {
    SCOPED_TRACE("step " + std::to_string(k));
    const MachineTime end = k + 1 < steps.size() ? steps[k + 1].Start : watch.KeyWaits()[0].At;
    const MachineTime length = end - steps[k].Start;
    const std::uint16_t level = steps[k].Level;
    ASSERT_EQ(steps[k].StepDelay, kFirstStepDelayMs - kStepDelayCutPerLevelMs * (level - 1));
    const MachineTime delay = MsToNs(steps[k].StepDelay);
    const bool rose = level > steps[k - 1].Level;
    if (rose) {
      ASSERT_GT(length, delay + 127 * kFrameNs - kRoundingNs);
      ASSERT_LE(length, delay + 128 * kFrameNs + kRoundingNs);
    } else {
      ASSERT_GT(length, delay + 4 * kTickNs - kRoundingNs);
      ASSERT_LE(length, delay + 5 * kTickNs + kRoundingNs);
    }
    Range& range = (rose ? rise : plain)[level];
    range.Shortest = std::min(range.Shortest, length);
    range.Longest = std::max(range.Longest, length);
    ++range.Count;
  }
  for (int level = 1; level <= 15; ++level) {
    EXPECT_GT(plain[static_cast<std::size_t>(level)].Count, 0) << level;
    EXPECT_EQ(rise[static_cast<std::size_t>(level)].Count, level == 1 ? 0 : 1) << level;
  }
  // The figures, for the record.
  std::printf("%zu steps in %.1f s of machine time\n", steps.size() - 1,
              static_cast<double>(watch.KeyWaits()[0].At - steps[1].Start) / 1e9);
  for (int level : {1, 2, 8, 15}) {
    const Range& p = plain[static_cast<std::size_t>(level)];
    std::printf("level %2d: %4d steps of %.3f to %.3f ms", level, p.Count, static_cast<double>(p.Shortest) / 1e6,
                static_cast<double>(p.Longest) / 1e6);
    if (level > 1)
      std::printf(", its rise %.3f ms", static_cast<double>(rise[static_cast<std::size_t>(level)].Longest) / 1e6);
    std::printf("\n");
  }
}

}  // namespace
}  // namespace tolvar::testing
