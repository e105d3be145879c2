// The left stick as a direction and a trigger as held: a table of where
// the stick was and where it moved to, against the direction it then
// holds, around the dead zone's two edges and the diagonals' hysteresis.
#include <gtest/gtest.h>

#include <ostream>

#include "host/common/gamepad_stick.h"
#include "support/case_name.h"

namespace tolvar::testing {
namespace {

using enum StickDirection;

constexpr std::int32_t kFull = kGamepadAxisFull;
// Half way out takes a direction; below 30 % lets it go.
constexpr std::int32_t kHalf = 16383;
constexpr std::int32_t kJustBelowHalf = 16382;
constexpr std::int32_t kThirtyPercent = 9830;
constexpr std::int32_t kJustBelowThirty = 9829;

struct StickCase {
  const char* Name;
  StickDirection Held;
  std::int32_t X, Y;
  StickDirection Expected;
};

void PrintTo(const StickCase& c, std::ostream* out) { *out << c.Name; }

const StickCase kStickCases[] = {
    {"RestingInTheMiddleIsNone", None, 0, 0, None},
    {"AWanderingRestIsNone", None, 3000, -2500, None},
    {"JustBelowHalfWayTakesNothing", None, 0, -kJustBelowHalf, None},
    {"HalfWayUpTakesUp", None, 0, -kHalf, Up},
    {"HalfWayDownTakesDown", None, 0, kHalf, Down},
    {"HalfWayLeftTakesLeft", None, -kHalf, 0, Left},
    {"HalfWayRightTakesRight", None, kHalf, 0, Right},
    {"FullLeftTakesLeft", None, -32768, 0, Left},
    // Half way out on a diagonal: neither axis alone is half way.
    {"HalfWayOnADiagonalTakesTheStrongerAxis", None, 12000, -11600, Right},
    {"TheExactDiagonalTakesTheVertical", None, 20000, 20000, Down},
    {"BackToFortyPercentKeepsTheDirection", Up, 0, -13107, Up},
    {"ThirtyPercentStillKeepsIt", Left, -kThirtyPercent, 0, Left},
    {"BelowThirtyPercentLetsGo", Left, -kJustBelowThirty, 0, None},
    {"BackInTheMiddleLetsGo", Right, 0, 0, None},
    // Held right, the stick turned towards up: kept to 55° from right,
    // then up.
    {"ThePastDiagonalKeepsTheHeldDirection", Right, 20000, -20000, Right},
    {"FiftyFiveDegreesKeepsIt", Right, 20000, -28571, Right},
    {"PastFiftyFiveDegreesTurns", Right, 20000, -28600, Up},
    {"HeldUpTheSameDiagonalKeepsUp", Up, 20000, -20000, Up},
    {"FlippedThroughTheMiddleUnseenTakesTheOtherSide", Left, kFull, 0, Right},
    {"FlippedToFortyPercentTakesNothing", Up, 0, 13107, None},
    {"TurnedButCloseInTakesNothing", Right, 3000, -12000, None},
};

class StickTest : public ::testing::TestWithParam<StickCase> {};

TEST_P(StickTest, HoldsTheDirectionItPoints)
{
  const StickCase& c = GetParam();
  EXPECT_EQ(NextStickDirection(c.Held, c.X, c.Y), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Moves, StickTest, ::testing::ValuesIn(kStickCases), CaseName());

struct TriggerCase {
  const char* Name;
  bool Held;
  std::int32_t Value;
  bool Expected;
};

void PrintTo(const TriggerCase& c, std::ostream* out) { *out << c.Name; }

const TriggerCase kTriggerCases[] = {
    {"AtRest", false, 0, false},
    {"JustBelowHalfWay", false, kJustBelowHalf, false},
    {"HalfWay", false, kHalf, true},
    {"HeldBackToThirtyPercent", true, kThirtyPercent, true},
    {"HeldBelowThirtyPercent", true, kJustBelowThirty, false},
    {"HeldAllTheWay", true, kFull, true},
};

class TriggerTest : public ::testing::TestWithParam<TriggerCase> {};

TEST_P(TriggerTest, IsHeldFromHalfWayToThirtyPercent)
{
  const TriggerCase& c = GetParam();
  EXPECT_EQ(NextTriggerHeld(c.Held, c.Value), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Presses, TriggerTest, ::testing::ValuesIn(kTriggerCases), CaseName());

}  // namespace
}  // namespace tolvar::testing
