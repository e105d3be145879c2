// The decision of every wait on the paced clock, the window's and the
// page's: a table of where the real clock stands, the wait's deadline and
// the host's next input, against what the wait must do. And the held key's
// repeats handed over, no more than the keyboard buffer holds.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include "host/common/paced_wait.h"
#include "machine/keyboard.h"
#include "support/case_name.h"
#include "support/machine_fixture.h"

namespace tolvar::testing {
namespace {

struct WaitCase {
  const char* Name;
  MachineTime RealNow;
  MachineTime Deadline;
  MachineTime NextInput;
  PacedWaitStep Expected;
};

void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.Name; }

constexpr PacedWaitStep HandOver(MachineTime at) { return {PacedWaitAction::HandOverInput, at}; }
constexpr PacedWaitStep End(MachineTime at) { return {PacedWaitAction::End, at}; }
constexpr PacedWaitStep Sleep(MachineTime at) { return {PacedWaitAction::Sleep, at}; }

const WaitCase kWaits[] = {
    {"NothingHeldSleepsToTheDeadline", 100, 1000, kForever, Sleep(1000)},
    {"ARepeatBeforeTheDeadlineWakesForIt", 100, 1000, 500, Sleep(500)},
    {"ARepeatAfterTheDeadlineDoesNotWake", 100, 1000, 2000, Sleep(1000)},
    {"ADueRepeatIsHandedOverAtItsTime", 600, 1000, 500, HandOver(500)},
    {"ARepeatDueNowIsHandedOver", 500, 1000, 500, HandOver(500)},
    {"ARepeatAtTheDeadlineComesBeforeTheEnd", 1000, 1000, 1000, HandOver(1000)},
    // Woken late: the repeat was due within the wait, so the wait ends
    // with it, at its own time.
    {"LateARepeatWithinTheWaitStillComesFirst", 5000, 1000, 800, HandOver(800)},
    {"TheDeadlineReachedEndsTheWait", 1000, 1000, kForever, End(1000)},
    {"LateTheWaitEndsAtItsDeadline", 5000, 1000, kForever, End(1000)},
    {"LateARepeatAfterTheDeadlineWaitsForTheNextWait", 5000, 1000, 2000, End(1000)},
    {"NoDeadlineNothingHeldSleepsForInput", 100, kForever, kForever, Sleep(kForever)},
    {"NoDeadlineARepeatWakes", 100, kForever, 300, Sleep(300)},
    {"NoDeadlineADueRepeatIsHandedOver", 300, kForever, 300, HandOver(300)},
    {"ADeadlineAtTheStartEndsAtOnce", 0, 0, kForever, End(0)},
};

class PacedWaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(PacedWaitTest, DoesWhatTheClockTheDeadlineAndTheNextInputSay)
{
  const WaitCase& c = GetParam();
  const PacedWaitStep step = NextPacedWaitStep(c.RealNow, c.Deadline, c.NextInput);
  EXPECT_EQ(static_cast<int>(step.Action), static_cast<int>(c.Expected.Action));
  EXPECT_EQ(step.At, c.Expected.At);
  // A sleep is always for a time still to come.
  if (step.Action == PacedWaitAction::Sleep) {
    EXPECT_GT(step.At, c.RealNow);
  }
}

INSTANTIATE_TEST_SUITE_P(Waits, PacedWaitTest, ::testing::ValuesIn(kWaits), CaseName());

class RepeatHandOverTest : public MachineTest {};

TEST_F(RepeatHandOverTest, GivesEachDueRepeatOnce)
{
  TypematicState held;
  StartTypematic(held, 1, Keystroke{0, 72}, 0);
  EXPECT_FALSE(HandOverRepeats(held, MsToNs(499), M()));
  // 500 ms, then 10.9 a second: repeats 0 to 5 by 1 s.
  EXPECT_TRUE(HandOverRepeats(held, MsToNs(1000), M()));
  EXPECT_EQ(KeystrokesWaiting(M().Keyboard), 6);
  EXPECT_FALSE(HandOverRepeats(held, MsToNs(1000), M()));
  EXPECT_EQ(KeystrokesWaiting(M().Keyboard), 6);
}

TEST_F(RepeatHandOverTest, GivesNoMoreThanTheBufferHoldsAndTakesTheRest)
{
  TypematicState held;
  StartTypematic(held, 1, Keystroke{'a', 0x1E}, 0);
  // A minute held without a wait: hundreds of repeats are due.
  EXPECT_TRUE(HandOverRepeats(held, MsToNs(60000), M()));
  int taken = 0;
  while (const std::optional<Keystroke> stroke = PopKeystroke(M().Keyboard)) {
    EXPECT_EQ(stroke->Code, 'a');
    ++taken;
  }
  // The buffer keeps one slot free: 15 of them.
  EXPECT_EQ(taken, kKeyboardBufferSlots - 1);
  // The ones the buffer could not take are not owed later.
  EXPECT_GT(NextTypematicRepeat(held), MsToNs(60000));
}

TEST_F(RepeatHandOverTest, GivesNothingOnceTheKeyIsReleased)
{
  TypematicState held;
  StartTypematic(held, 1, Keystroke{0, 72}, 0);
  ReleaseTypematic(held, 1);
  EXPECT_FALSE(HandOverRepeats(held, MsToNs(5000), M()));
  EXPECT_EQ(KeystrokesWaiting(M().Keyboard), 0);
}

}  // namespace
}  // namespace tolvar::testing
