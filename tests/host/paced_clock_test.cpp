// The paced clock on a real clock of the test's own: machine time follows
// it at the rate asked for, stands still while the focus pause or a
// watcher's hold stops it (each apart from the other), keeps its place
// when the rate changes, and jumps with the real clock's place. A gap that
// no block of the host explains and that is longer than a late wake-up
// (the process was stopped, Ctrl+Z and later fg) is left out, as a pause
// is; every other moment of the real clock counts.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "host/common/paced_clock.h"
#include "support/case_name.h"

namespace tolvar::testing {
namespace {

PacedClock::Steady::time_point gRealClock{};
PacedClock::Steady::time_point ReadRealClock() { return gRealClock; }

// Block: the host blocks for Ms from now (kNoEnd: with no end).
enum class Op { RealPasses, Rate, Pause, Resume, Hold, Release, JumpTo, AdvanceTo, CatchUp, Block };

constexpr MachineTime kNoEnd = -1;

// One thing done, in milliseconds, and where the clock stands after it.
struct Step {
  Op What;
  MachineTime Ms;
  MachineTime RealNowMs;
  MachineTime NowMs;
};

struct ClockCase {
  const char* Name;
  std::vector<Step> Steps;
};

void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.Name; }

const ClockCase kClocks[] = {
    {"AtOneItFollowsTheRealClock",
     {{Op::RealPasses, 100, 100, 0}, {Op::AdvanceTo, 100, 100, 100}, {Op::AdvanceTo, 150, 100, 100}}},
    {"FasterItRunsThatManyTimesAsFast",
     {{Op::Rate, 4, 0, 0},
      {Op::RealPasses, 100, 400, 0},
      {Op::AdvanceTo, 400, 400, 400},
      {Op::AdvanceTo, 500, 400, 400}}},
    {"AChangeOfRateKeepsThePlace",
     {{Op::RealPasses, 100, 100, 0},
      {Op::Rate, 8, 100, 0},
      {Op::RealPasses, 10, 180, 0},
      {Op::Rate, 1, 180, 0},
      {Op::RealPasses, 10, 190, 0}}},
    {"HeldItStandsStill",
     {{Op::RealPasses, 100, 100, 0},
      {Op::Hold, 0, 100, 0},
      {Op::RealPasses, 1000, 100, 0},
      {Op::Release, 0, 100, 0},
      {Op::RealPasses, 50, 150, 0}}},
    {"HeldAtAnotherRateItStandsStillToo",
     {{Op::Rate, 16, 0, 0},
      {Op::Hold, 0, 0, 0},
      {Op::RealPasses, 1000, 0, 0},
      {Op::Release, 0, 0, 0},
      {Op::RealPasses, 10, 160, 0}}},
    {"TheFocusPauseEndingLeavesTheHold",
     {{Op::RealPasses, 100, 100, 0},
      {Op::Pause, 0, 100, 0},
      {Op::Hold, 0, 100, 0},
      {Op::Resume, 0, 100, 0},
      {Op::RealPasses, 500, 100, 0},
      {Op::Release, 0, 100, 0},
      {Op::RealPasses, 20, 120, 0}}},
    {"TheHoldEndingLeavesTheFocusPause",
     {{Op::Hold, 0, 0, 0},
      {Op::Pause, 0, 0, 0},
      {Op::Release, 0, 0, 0},
      {Op::RealPasses, 500, 0, 0},
      {Op::Resume, 0, 0, 0},
      {Op::RealPasses, 20, 20, 0}}},
    {"AJumpMovesTheRealClocksPlaceWithIt",
     {{Op::RealPasses, 100, 100, 0}, {Op::JumpTo, 5000, 5000, 5000}, {Op::RealPasses, 10, 5010, 5000}}},
    {"AJumpBehindTheRealClockLeavesItsPlace",
     {{Op::RealPasses, 100, 100, 0}, {Op::JumpTo, 50, 100, 50}, {Op::RealPasses, 10, 110, 50}}},
    {"AJumpNeverGoesBack", {{Op::RealPasses, 100, 100, 0}, {Op::AdvanceTo, 100, 100, 100}, {Op::JumpTo, 40, 100, 100}}},
    {"AJumpWhileHeldStaysHeld",
     {{Op::Hold, 0, 0, 0},
      {Op::JumpTo, 300, 300, 300},
      {Op::RealPasses, 100, 300, 300},
      {Op::Release, 0, 300, 300},
      {Op::RealPasses, 10, 310, 300}}},
    {"AJumpAtARateGoesOnAtIt",
     {{Op::Rate, 4, 0, 0},
      {Op::RealPasses, 10, 40, 0},
      {Op::JumpTo, 1000, 1000, 1000},
      {Op::RealPasses, 10, 1040, 1000}}},
    {"InputCatchesUpNoFurtherThanTheDeadline",
     {{Op::RealPasses, 100, 100, 0}, {Op::CatchUp, 60, 100, 60}, {Op::CatchUp, 500, 100, 100}}},
    // The page says nothing of its waits (the browser decides them): every
    // gap counts.
    {"AHostThatNeverSaysHowLongItBlocksKeepsEveryGap", {{Op::RealPasses, 5000, 5000, 0}}},
    {"AWaitThatEndsOnTimeCountsWhole", {{Op::Block, 100, 0, 0}, {Op::RealPasses, 100, 100, 0}}},
    {"AWaitCutShortByInputCountsWhatWentBy", {{Op::Block, 1000, 0, 0}, {Op::RealPasses, 300, 300, 0}}},
    {"AWakeUpLateByAQuarterSecondIsCaughtUp", {{Op::Block, 100, 0, 0}, {Op::RealPasses, 350, 350, 0}}},
    {"StoppedInAWaitOnlyTheWaitCounts", {{Op::Block, 100, 0, 0}, {Op::RealPasses, 351, 100, 0}}},
    {"StoppedForSecondsInAWaitOnlyTheWaitCounts", {{Op::Block, 100, 0, 0}, {Op::RealPasses, 5100, 100, 0}}},
    // Input ended the wait early; then the process was stopped.
    {"StoppedAfterAWaitThatEndedEarlyNothingMoreCounts",
     {{Op::Block, 1000, 0, 0},
      {Op::RealPasses, 300, 300, 0},
      {Op::CatchUp, 1000, 300, 300},
      {Op::RealPasses, 5000, 300, 300}}},
    {"WorkBetweenLooksCounts", {{Op::Block, 100, 0, 0}, {Op::RealPasses, 100, 100, 0}, {Op::RealPasses, 200, 300, 0}}},
    {"StoppedWhileWorkingNothingCounts",
     {{Op::Block, 100, 0, 0}, {Op::RealPasses, 100, 100, 0}, {Op::RealPasses, 5030, 100, 0}}},
    {"AfterAStopTheClockGoesOnFromWhereItStood",
     {{Op::Block, 100, 0, 0},
      {Op::RealPasses, 5100, 100, 0},
      {Op::AdvanceTo, 100, 100, 100},
      {Op::Block, 100, 100, 100},
      {Op::RealPasses, 100, 200, 100},
      {Op::AdvanceTo, 5000, 200, 200}}},
    {"AWaitWithNoEndExplainsAnyGap", {{Op::Block, kNoEnd, 0, 0}, {Op::RealPasses, 60'000, 60'000, 0}}},
    {"StoppedWhilePausedIsPartOfThePause",
     {{Op::Block, 100, 0, 0},
      {Op::RealPasses, 50, 50, 0},
      {Op::Pause, 0, 50, 0},
      {Op::RealPasses, 6000, 50, 0},
      {Op::Resume, 0, 50, 0},
      {Op::RealPasses, 100, 150, 0}}},
    {"StoppedRightAfterAResumeNothingCounts",
     {{Op::Block, 0, 0, 0},
      {Op::Pause, 0, 0, 0},
      {Op::RealPasses, 1000, 0, 0},
      {Op::Resume, 0, 0, 0},
      {Op::RealPasses, 5000, 0, 0}}},
    {"AtARateTheGapLeftOutIsItsWholeLength",
     {{Op::Rate, 4, 0, 0}, {Op::Block, 100, 0, 0}, {Op::RealPasses, 100, 400, 0}, {Op::RealPasses, 5000, 400, 0}}},
    {"StoppedBeforeAJumpTheJumpCountsFromWhereItStood",
     {{Op::Block, 100, 0, 0},
      {Op::RealPasses, 100, 100, 0},
      {Op::JumpTo, 50, 100, 50},
      {Op::RealPasses, 400, 100, 50}}},
};

class PacedClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(PacedClockTest, StandsWhereTheRealClockAndTheRateSay)
{
  gRealClock = PacedClock::Steady::time_point(std::chrono::hours(1));
  PacedClock clock(&ReadRealClock);
  int index = 0;
  for (const Step& step : GetParam().Steps) {
    const MachineTime ns = MsToNs(step.Ms);
    switch (step.What) {
      case Op::RealPasses: gRealClock += std::chrono::nanoseconds(ns); break;
      case Op::Rate: clock.SetRate(static_cast<int>(step.Ms)); break;
      case Op::Pause: clock.Pause(); break;
      case Op::Resume: clock.Resume(); break;
      case Op::Hold: clock.Hold(true); break;
      case Op::Release: clock.Hold(false); break;
      case Op::JumpTo: clock.JumpTo(ns); break;
      case Op::AdvanceTo: clock.AdvanceTo(ns); break;
      case Op::CatchUp: clock.CatchUp(ns); break;
      case Op::Block:
        clock.Blocks(step.Ms == kNoEnd ? PacedClock::Steady::time_point::max()
                                       : gRealClock + std::chrono::nanoseconds(ns));
        break;
    }
    EXPECT_EQ(clock.RealNow(), MsToNs(step.RealNowMs)) << "after step " << index;
    EXPECT_EQ(clock.Now(), MsToNs(step.NowMs)) << "after step " << index;
    ++index;
  }
}

INSTANTIATE_TEST_SUITE_P(Clocks, PacedClockTest, ::testing::ValuesIn(kClocks), CaseName());

TEST(PacedClockSteadyTest, AMachineTimeFallsDueWhenTheRealClockAtItsRateComesThere)
{
  gRealClock = PacedClock::Steady::time_point(std::chrono::hours(1));
  PacedClock clock(&ReadRealClock);
  gRealClock += std::chrono::milliseconds(100);
  clock.SetRate(8);
  clock.JumpTo(MsToNs(2000));
  const MachineTime due = MsToNs(2800);
  // 800 ms of machine time at 8x: 100 ms of the real clock from here.
  EXPECT_EQ(clock.ToSteady(due) - gRealClock, std::chrono::milliseconds(100));
  gRealClock = clock.ToSteady(due);
  EXPECT_EQ(clock.RealNow(), due);
  // Held, it falls due as if the clock went on from now.
  clock.Hold(true);
  gRealClock += std::chrono::seconds(5);
  EXPECT_EQ(clock.ToSteady(due + MsToNs(80)) - gRealClock, std::chrono::milliseconds(10));
}

TEST(PacedClockSteadyTest, AfterAGapLeftOutMachineTimeFallsDueThatMuchLater)
{
  gRealClock = PacedClock::Steady::time_point(std::chrono::hours(1));
  const PacedClock::Steady::time_point start = gRealClock;
  PacedClock clock(&ReadRealClock);
  clock.Blocks(gRealClock + std::chrono::milliseconds(100));
  gRealClock += std::chrono::milliseconds(100);
  clock.AdvanceTo(MsToNs(100));
  // Stopped for five seconds in the next wait, to 200 ms.
  clock.Blocks(gRealClock + std::chrono::milliseconds(100));
  gRealClock += std::chrono::milliseconds(5100);
  // The wait's deadline is due now, no later: the game goes on one wait
  // at a time, not five seconds at once.
  clock.AdvanceTo(MsToNs(10'000));
  EXPECT_EQ(clock.Now(), MsToNs(200));
  EXPECT_EQ(clock.ToSteady(MsToNs(300)) - start, std::chrono::milliseconds(5300));
}

}  // namespace
}  // namespace tolvar::testing
