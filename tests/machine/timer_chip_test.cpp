// The interval timer, the interrupt controller and the system's clock
// routine behind interrupt 08h.
#include <gtest/gtest.h>

#include "machine/bios_clock.h"
#include "machine/delay.h"
#include "machine/interrupts.h"
#include "machine/ports.h"
#include "machine/timer_chip.h"
#include "support/machine_fixture.h"

namespace tolvar::testing {
namespace {

class TimerChipTest : public MachineTest {};

int gCalls = 0;
void CountWithoutAcknowledging() { ++gCalls; }
void CountAndAcknowledge()
{
  ++gCalls;
  PortOut(kInterruptControllerPort, kEndOfInterrupt);
}

TEST_F(TimerChipTest, StandardRateIs18Point2InterruptsASecondAndKeepsTheTimeOfDay)
{
  const std::uint32_t ticksBefore = M().Bios.TicksToday;
  DelayMs(60'000);
  // 1,193,181 / 65,536 a second for 60 s: 1092.4.
  EXPECT_EQ(M().Bios.TicksToday - ticksBefore, 1092u);
  EXPECT_EQ(M().InterruptsServed(), 1092u);
  const TimeOfDay time = GetTimeOfDay();
  EXPECT_EQ(time.Hours, 0);
  EXPECT_EQ(time.Minutes, 0);
  EXPECT_EQ(time.Seconds, 59);  // 1092 ticks are 59.99 s
}

TEST_F(TimerChipTest, ACountTakesEffectWithItsHighByte)
{
  PortOut(kTimerCommandPort, 0x34);
  PortOut(kTimerCounter0Port, 169);
  EXPECT_EQ(M().Timer.Count, kStandardTimerCount);  // still the old count
  const MachineTime loaded = Now();
  PortOut(kTimerCounter0Port, 4);
  EXPECT_EQ(M().Timer.Count, 1193u);
  EXPECT_EQ(NextTimerInterrupt(M().Timer), loaded + CyclesToNs(1193, kTimerInputHz));
  // 1193 cycles: 1000.15 interrupts a second, none lost to rounding.
  gCalls = 0;
  SetInterruptVector(kTimerInterrupt, CountAndAcknowledge);
  DelayMs(20'000);
  EXPECT_EQ(gCalls, 20'003);
  EXPECT_EQ(NextTimerInterrupt(M().Timer), loaded + CyclesToNs(20'004LL * 1193, kTimerInputHz));
}

TEST_F(TimerChipTest, ACountOfZeroMeans65536)
{
  PortOut(kTimerCommandPort, 0x34);
  PortOut(kTimerCounter0Port, 0);
  PortOut(kTimerCounter0Port, 0);
  EXPECT_EQ(M().Timer.Count, kStandardTimerCount);
  EXPECT_EQ(M().Timer.Mode, 2);
}

TEST_F(TimerChipTest, AnInterruptThatIsNotAcknowledgedHoldsTheNextOnes)
{
  gCalls = 0;
  SetInterruptVector(kTimerInterrupt, CountWithoutAcknowledging);
  DelayMs(1000);
  EXPECT_EQ(gCalls, 1);  // still in service: later requests are held
  SetInterruptVector(kTimerInterrupt, CountAndAcknowledge);
  PortOut(kInterruptControllerPort, kEndOfInterrupt);
  DelayMs(1000);
  // The held request is served at the next chance, then the timer runs on.
  EXPECT_GE(gCalls, 18);
  EXPECT_LE(gCalls, 20);
}

TEST_F(TimerChipTest, InterruptsAreServedInOrderAtTheirDueTimes)
{
  static std::vector<MachineTime> times;
  times.clear();
  SetInterruptVector(kTimerInterrupt, [] {
    times.push_back(CurrentMachine().Now());
    PortOut(kInterruptControllerPort, kEndOfInterrupt);
  });
  DelayMs(500);
  ASSERT_EQ(times.size(), 9u);
  for (std::size_t k = 0; k < times.size(); ++k) {
    EXPECT_EQ(times[k], CyclesToNs(static_cast<std::int64_t>(k + 1) * 65'536, kTimerInputHz));
  }
}

// The due time is kept as two products for speed; it must be the total's
// own rounding, k × count cycles rounded down, for every count the chip
// takes and far into a long run (ten times the longest, a week).
TEST(TimerChip, DueTimesAreTheTotalCyclesRoundedDown)
{
  constexpr std::int64_t kCyclesInTenWeeks = 70LL * 24 * 3600 * kTimerInputHz;
  for (const std::uint32_t count : {1u, 2u, 1193u, 1194u, 4096u, 59'659u, 65'535u, 65'536u}) {
    TimerChip chip;
    chip.Count = count;
    chip.Period = PeriodOf(count);
    chip.LoadTime = 123'456'789;
    for (std::int64_t k = 1; k * count <= kCyclesInTenWeeks; k = k < 200'000 ? k + 1 : k * 3 + 7) {
      chip.Raised = k - 1;
      ASSERT_EQ(NextTimerInterrupt(chip), chip.LoadTime + CyclesToNs(k * count, kTimerInputHz))
          << "count " << count << ", interrupt " << k;
    }
  }
}

TEST_F(TimerChipTest, WaitForInterruptReturnsRightAfterTheNextOne)
{
  const MachineTime due = NextTimerInterrupt(M().Timer);
  WaitForInterrupt();
  EXPECT_EQ(Now(), due);
  EXPECT_EQ(M().InterruptsServed(), 1u);
}

TEST(BiosClock, TimeOfDayConversions)
{
  EXPECT_EQ(TicksForTimeOfDay(0), 0u);
  EXPECT_EQ(TicksForTimeOfDay(3'600'000), 65'543u);  // 18.2 × 3600
  EXPECT_EQ(TicksForTimeOfDay(86'400'000), 0u);      // a whole day wraps
  EXPECT_LT(TicksForTimeOfDay(86'399'999), kTicksPerDay);
}

class BiosClockTest : public MachineTest {
 protected:
  BiosClockTest() : MachineTest(MachineConfig{.StartTimeOfDayMs = (13 * 3600 + 45 * 60 + 30) * 1000 + 250}) {}
};

TEST_F(BiosClockTest, StartsAtTheHostsTimeOfDay)
{
  const TimeOfDay time = GetTimeOfDay();
  EXPECT_EQ(time.Hours, 13);
  EXPECT_EQ(time.Minutes, 45);
  EXPECT_EQ(time.Seconds, 30);
  EXPECT_LE(time.Hundredths, 25);  // ticks are 55 ms apart
  EXPECT_GE(time.Hundredths, 19);
}

}  // namespace
}  // namespace tolvar::testing
