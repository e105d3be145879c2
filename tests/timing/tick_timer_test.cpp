// The millisecond timer, read from the machine's port record, its timer
// chip and the system clock it must keep right.
#include <gtest/gtest.h>

#include "machine/bios_clock.h"
#include "machine/delay.h"
#include "machine/interrupts.h"
#include "machine/ports.h"
#include "machine/timer_chip.h"
#include "support/machine_fixture.h"
#include "timing/tick_timer.h"

namespace tolvar::testing {
namespace {

// A stand-in for the system's routine that records which interrupts reach
// it and, like the system's, acknowledges them.
std::vector<std::uint64_t> gPassedOn;
std::uint64_t gInterrupt = 0;
void RecordingSystemRoutine()
{
  gPassedOn.push_back(gInterrupt);
  PortOut(kInterruptControllerPort, kEndOfInterrupt);
}

class TickTimerTest : public MachineTest {
 protected:
  TickTimerTest()
  {
    TickCount = 0;
    gPassedOn.clear();
    gInterrupt = 0;
  }
  ~TickTimerTest() override
  {
    if (TimerInstalled()) RemoveTimer();
  }

  // Serves exactly `count` more timer interrupts, numbering them.
  void Interrupts(std::uint64_t count)
  {
    for (std::uint64_t i = 0; i < count; ++i) {
      ++gInterrupt;
      WaitForInterrupt();
    }
  }
};

TEST_F(TickTimerTest, InstallAndRemoveProgramTheChipAndTheVector)
{
  M().Ports.Recording = true;
  InstallTimer(TimerTick, kTickRate);
  EXPECT_EQ(TickDivisor, 1193);
  EXPECT_EQ(GetInterruptVector(kTimerInterrupt), &TimerTick);
  EXPECT_EQ(SavedTimerVector, &BiosTimerInterrupt);
  EXPECT_EQ(M().Ports.Writes, (std::vector<PortWrite>{{0, 0x43, 0x34}, {0, 0x40, 169}, {0, 0x40, 4}}));
  EXPECT_EQ(M().Timer.Count, 1193u);
  M().Ports.Writes.clear();
  RemoveTimer();
  EXPECT_EQ(M().Ports.Writes, (std::vector<PortWrite>{{0, 0x43, 0x34}, {0, 0x40, 0}, {0, 0x40, 0}}));
  EXPECT_EQ(M().Timer.Count, 65'536u);
  EXPECT_EQ(M().Timer.Mode, 2);
  EXPECT_EQ(GetInterruptVector(kTimerInterrupt), &BiosTimerInterrupt);
}

TEST_F(TickTimerTest, PassesOnExactly1193Of65536InterruptsInGapsOf54Or55)
{
  SetInterruptVector(kTimerInterrupt, RecordingSystemRoutine);
  InstallTimer(TimerTick, kTickRate);
  Interrupts(54);
  EXPECT_TRUE(gPassedOn.empty());
  EXPECT_EQ(TickAccumulator, 64'422);
  Interrupts(1);
  ASSERT_EQ(gPassedOn, std::vector<std::uint64_t>{55});
  EXPECT_EQ(TickAccumulator, 79);
  Interrupts(65'536 - 55);
  EXPECT_EQ(gPassedOn.size(), 1193u);
  EXPECT_EQ(TickAccumulator, 0);  // a sum of exactly 65,536 counts as reached
  EXPECT_EQ(gPassedOn.back(), 65'536u);
  for (std::size_t i = 1; i < gPassedOn.size(); ++i) {
    const std::uint64_t gap = gPassedOn[i] - gPassedOn[i - 1];
    EXPECT_TRUE(gap == 54 || gap == 55) << i << ": " << gap;
  }
}

TEST_F(TickTimerTest, AcknowledgesOnlyTheInterruptsItDoesNotPassOn)
{
  SetInterruptVector(kTimerInterrupt, RecordingSystemRoutine);
  InstallTimer(TimerTick, kTickRate);
  M().Ports.Recording = true;
  std::vector<std::uint64_t> acknowledged;
  for (int i = 0; i < 200; ++i) {
    M().Ports.Writes.clear();
    const std::size_t passedBefore = gPassedOn.size();
    Interrupts(1);
    const bool passed = gPassedOn.size() != passedBefore;
    // The routine passed to writes the one acknowledgement; TimerTick none.
    ASSERT_EQ(M().Ports.Writes.size(), 1u);
    EXPECT_EQ(M().Ports.Writes[0].Port, kInterruptControllerPort);
    EXPECT_EQ(M().Ports.Writes[0].Value, kEndOfInterrupt);
    if (!passed) acknowledged.push_back(gInterrupt);
  }
  EXPECT_EQ(acknowledged.size(), 200u - gPassedOn.size());
  EXPECT_EQ(gPassedOn, (std::vector<std::uint64_t>{55, 110, 165}));
}

TEST_F(TickTimerTest, TickCountWrapsAndKeepsItsValueAcrossInstall)
{
  TickCount = 65'534;
  InstallTimer(TimerTick, kTickRate);
  EXPECT_EQ(TickCount, 65'534);
  Interrupts(3);
  EXPECT_EQ(TickCount, 1);
  RemoveTimer();
  DelayMs(1000);
  EXPECT_EQ(TickCount, 1);  // stops when removed
}

TEST_F(TickTimerTest, TicksAbout1000ASecondWhileTheClockKeepsItsRate)
{
  InstallTimer(TimerTick, kTickRate);
  const std::uint32_t ticksBefore = M().Bios.TicksToday;
  TickCount = 0;
  DelayMs(10'000);
  EXPECT_EQ(TickCount, 10'001);  // 1,193,181 / 1193 = 1000.15 a second
  // The standard 18.2 a second: 182.07 in ten seconds.
  EXPECT_EQ(M().Bios.TicksToday - ticksBefore, 182u);
  DelayMs(50'000);
  EXPECT_EQ(M().Bios.TicksToday - ticksBefore, 1092u);  // the same as without the fast timer
}

}  // namespace
}  // namespace tolvar::testing
