/*
 * Checks how a held key repeats, using plain numbers for the time instead of a clock. A press
 * starts the state, and each take returns how many repeats have fallen due since the one before,
 * so the order of the calls and their rising times matter. The state also tells when the next
 * repeat comes, or kForever when no key is held. Releasing the held key or stopping ends the
 * repeats; a new press begins its own delay.
 */
#include <gtest/gtest.h>

#include "keys/typematic.h"
#include "support/case_name.h"

namespace tolvar::testing {
namespace {

constexpr Keystroke kA{'a', 0x1E};
// The state matches a release to the press by this number, so the two need only differ.
constexpr int kKeyA = 4;
constexpr int kKeyB = 5;
// 1/10.9 s in nanoseconds, rounded down.
constexpr MachineTime kPeriodNs = 91'743'119;

TEST(Typematic, FirstRepeatAfterHalfASecondThenElevenASecond)
{
  TypematicState state;
  const MachineTime pressed = MsToNs(1000);
  StartTypematic(state, kKeyA, kA, pressed);
  EXPECT_EQ(NextTypematicRepeat(state), pressed + MsToNs(500));
  // One nanosecond early must give nothing, which pins the limit as inclusive: the repeat is due
  // at exactly 500 ms.
  EXPECT_EQ(TakeTypematicRepeats(state, pressed + MsToNs(500) - 1), 0);
  EXPECT_EQ(TakeTypematicRepeats(state, pressed + MsToNs(500)), 1);
  EXPECT_EQ(NextTypematicRepeat(state), pressed + MsToNs(500) + kPeriodNs);
  EXPECT_EQ(TakeTypematicRepeats(state, pressed + MsToNs(500) + kPeriodNs - 1), 0);
  EXPECT_EQ(TakeTypematicRepeats(state, pressed + MsToNs(500) + kPeriodNs), 1);
}

TEST(Typematic, RepeatsDueInAStretchAreCountedFromThePress)
{
  // Held for 10.5 s: repeats at 0.5 s and then 109 in every 10 s.
  TypematicState state;
  StartTypematic(state, kKeyA, kA, 0);
  // Due at 500 ms and about 591.7 ms. The next call counts all 110 since the press and leaves out
  // these two.
  EXPECT_EQ(TakeTypematicRepeats(state, MsToNs(600)), 2);
  EXPECT_EQ(TakeTypematicRepeats(state, MsToNs(10'500)), 110 - 2);
  EXPECT_EQ(TakeTypematicRepeats(state, MsToNs(10'500)), 0);
  // Times come from the press, not from summed periods: no drift.
  EXPECT_EQ(TypematicRepeatTime(0, 109), MsToNs(10'500));
}

struct StopCase {
  const char* Name;
  // A plain function pointer, so the lambdas in the cases below cannot capture anything.
  void (*Act)(TypematicState&);
  bool StillHeld;
};
void PrintTo(const StopCase& c, std::ostream* out) { *out << c.Name; }

class TypematicStopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(TypematicStopTest, ReleaseOfTheHeldKeyOrAnotherKeyStopsIt)
{
  const StopCase& c = GetParam();
  TypematicState state;
  StartTypematic(state, kKeyA, kA, 0);
  c.Act(state);
  EXPECT_EQ(state.Held, c.StillHeld);
  EXPECT_EQ(NextTypematicRepeat(state) == kForever, !c.StillHeld);
  EXPECT_EQ(TakeTypematicRepeats(state, MsToNs(5000)) > 0, c.StillHeld);
}

INSTANTIATE_TEST_SUITE_P(
    Typematic, TypematicStopTest,
    ::testing::Values(StopCase{"ReleaseOfTheHeldKey", [](TypematicState& s) { ReleaseTypematic(s, kKeyA); }, false},
                      StopCase{"ReleaseOfAnotherKey", [](TypematicState& s) { ReleaseTypematic(s, kKeyB); }, true},
                      StopCase{"AnotherKeyPressed", [](TypematicState& s) { StopTypematic(s); }, false}),
    CaseName());

TEST(Typematic, ANewPressStartsItsOwnDelay)
{
  TypematicState state;
  StartTypematic(state, kKeyA, kA, 0);
  // Due at 500, about 591.7 and about 683.5 ms.
  EXPECT_EQ(TakeTypematicRepeats(state, MsToNs(700)), 3);
  StartTypematic(state, kKeyB, Keystroke{'b', 0x30}, MsToNs(700));
  EXPECT_EQ(state.Stroke, (Keystroke{'b', 0x30}));
  // The second key was pressed at 700 ms, so its first repeat is at 1200 ms; nothing is left over
  // from the first key.
  EXPECT_EQ(TakeTypematicRepeats(state, MsToNs(1199)), 0);
  EXPECT_EQ(TakeTypematicRepeats(state, MsToNs(1200)), 1);
}

}  // namespace
}  // namespace tolvar::testing
