// The paced clock on a real clock of the test's own: machine time follows
// it at the rate asked for, stands still while the focus pause or a
// watcher's hold stops it (each apart from the other), keeps its place
// when the rate changes, and jumps with the real clock's place.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "host/common/paced_clock.h"
#include "support/case_name.h"

namespace tolvar::testing {
namespace {

PacedClock::Steady::time_point gRealClock{};
PacedClock::Steady::time_point ReadRealClock() { return gRealClock; }

enum class Op { RealPasses, Rate, Pause, Resume, Hold, Release, JumpTo, AdvanceTo, CatchUp };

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

}  // namespace
}  // namespace tolvar::testing
