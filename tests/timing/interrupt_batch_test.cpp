// Timer interrupts served in batches where the program cannot tell: the
// same state after every wait as when each is served on its own, for the
// system's clock routine and the tick timer, across midnight, and where a
// batch may not be used (ports recorded, a routine in service, a routine
// without a batch form, a rate whose sum passes on more than one).
#include <gtest/gtest.h>

#include <ostream>
#include <random>

#include "host/headless/headless_host.h"
#include "machine/bios_clock.h"
#include "machine/delay.h"
#include "machine/interrupts.h"
#include "machine/machine.h"
#include "machine/ports.h"
#include "machine/timer_chip.h"
#include "support/case_name.h"
#include "timing/tick_timer.h"

namespace tolvar::testing {
namespace {

// A second before midnight.
constexpr std::uint32_t kBeforeMidnightMs = 86'399'000;

int gCalls = 0;
int gBatches = 0;
void CountAndAcknowledge()
{
  ++gCalls;
  PortOut(kInterruptControllerPort, kEndOfInterrupt);
}
bool CountManyAndAcknowledge(std::uint64_t count)
{
  gCalls += static_cast<int>(count);
  ++gBatches;
  PortOut(kInterruptControllerPort, kEndOfInterrupt);
  return true;
}
void CountWithoutAcknowledging() { ++gCalls; }

struct WaitState {
  MachineTime Now;
  std::uint64_t Served;
  std::int64_t Raised;
  std::uint32_t TicksToday;
  bool MidnightPassed;
  std::uint16_t TickCount;
  std::int32_t TickAccumulator;
  bool InService;
  bool Held;
  int Calls;
  friend bool operator==(const WaitState&, const WaitState&) = default;
};

void PrintTo(const WaitState& s, std::ostream* out)
{
  *out << "{at " << s.Now << " ns, " << s.Served << " served, " << s.Raised << " raised, BIOS ticks " << s.TicksToday
       << (s.MidnightPassed ? " past midnight" : "") << ", TickCount " << s.TickCount << ", TickAccumulator "
       << s.TickAccumulator << (s.InService ? ", in service" : "") << (s.Held ? ", held" : "") << ", " << s.Calls
       << " calls}";
}

struct TimerRun {
  std::vector<WaitState> Waits;
  std::vector<PortWrite> Ports;
  int Batches = 0;
};

struct BatchCase {
  const char* Name;
  std::uint32_t TimeOfDayMs;
  bool RecordPorts;
  void (*Program)();
  bool PassesMidnight;  // the clock's midnight on the way
};

void PrintTo(const BatchCase& c, std::ostream* out) { *out << c.Name; }

TimerRun RunCase(const BatchCase& tested, bool batches)
{
  ClearTickTimer();
  gCalls = 0;
  gBatches = 0;
  HeadlessHost host({}, HeadlessOptions{.RealTime = false, .TimeLimit = kDefaultTimeLimit, .EchoConsole = false});
  Machine machine(host, MachineConfig{.StartTimeOfDayMs = tested.TimeOfDayMs, .InterruptBatches = batches});
  MachineScope scope(machine);
  machine.Ports.Recording = tested.RecordPorts;
  TimerRun run;
  host.OnEveryWait([&](MachineLink&, WaitReason) {
    run.Waits.push_back({machine.Now(), machine.InterruptsServed(), machine.Timer.Raised, machine.Bios.TicksToday,
                         machine.Bios.MidnightPassed, TickCount, TickAccumulator, machine.Interrupts.TimerInService,
                         machine.Interrupts.TimerHeld, gCalls});
  });
  tested.Program();
  DelayMs(1);
  run.Waits.push_back({machine.Now(), machine.InterruptsServed(), machine.Timer.Raised, machine.Bios.TicksToday,
                       machine.Bios.MidnightPassed, TickCount, TickAccumulator, machine.Interrupts.TimerInService,
                       machine.Interrupts.TimerHeld, gCalls});
  run.Ports = machine.Ports.Writes;
  run.Batches = gBatches;
  return run;
}

// What a game does with the tick timer: long delays, one-tick waits, the
// timer put back and the standard rate after it.
void TickTimerProgram()
{
  InstallTimer(TimerTick, kTickRate);
  DelayMs(3000);
  for (int step = 0; step < 50; ++step) {
    TickCount = 0;
    while (TickCount < 5) WaitForInterrupt();
    DelayMs(118);
  }
  DelayMs(65'000);
  RemoveTimer();
  DelayMs(2000);
}

void BiosClockProgram() { DelayMs(5000); }

void DeclaredBatchFormProgram()
{
  SetInterruptVector(kTimerInterrupt, CountAndAcknowledge);
  DeclareBatchForm(CountAndAcknowledge, CountManyAndAcknowledge);
  DelayMs(5000);
}

// The tick timer over a routine that has no batch form.
void ForeignSavedRoutineProgram()
{
  SetInterruptVector(kTimerInterrupt, CountAndAcknowledge);
  TickTimerProgram();
}

void UnacknowledgedProgram()
{
  SetInterruptVector(kTimerInterrupt, CountWithoutAcknowledging);
  DelayMs(1000);
  SetInterruptVector(kTimerInterrupt, BiosTimerInterrupt);
  PortOut(kInterruptControllerPort, kEndOfInterrupt);
  DelayMs(1000);
}

// 18 a second: each tick adds more than 65,536 cycles.
void SlowRateProgram()
{
  InstallTimer(TimerTick, 18);
  DelayMs(20'000);
  RemoveTimer();
}

const BatchCase kCases[] = {
    {"BiosClockAcrossMidnight", kBeforeMidnightMs, false, BiosClockProgram, true},
    {"TickTimerAtNoon", 12 * 3600 * 1000, false, TickTimerProgram, false},
    {"TickTimerAcrossMidnight", kBeforeMidnightMs, false, TickTimerProgram, true},
    {"TickTimerWithPortsRecorded", kBeforeMidnightMs, true, TickTimerProgram, true},
    {"DeclaredBatchForm", 0, false, DeclaredBatchFormProgram, false},
    // Its saved routine is not the clock's.
    {"TickTimerOverARoutineWithoutBatchForm", kBeforeMidnightMs, false, ForeignSavedRoutineProgram, false},
    {"UnacknowledgedRoutine", 0, false, UnacknowledgedProgram, false},
    {"TickTimerBelow19ASecond", kBeforeMidnightMs, false, SlowRateProgram, true},
};

class InterruptBatchTest : public ::testing::TestWithParam<BatchCase> {};

TEST_P(InterruptBatchTest, EveryWaitFindsWhatInterruptsOneByOneLeave)
{
  const TimerRun oneByOne = RunCase(GetParam(), false);
  const TimerRun batched = RunCase(GetParam(), true);
  ASSERT_EQ(batched.Waits.size(), oneByOne.Waits.size());
  for (std::size_t i = 0; i < batched.Waits.size(); ++i) ASSERT_EQ(batched.Waits[i], oneByOne.Waits[i]) << "wait " << i;
  EXPECT_EQ(batched.Ports, oneByOne.Ports);
  EXPECT_EQ(oneByOne.Batches, 0);
  EXPECT_GT(batched.Waits.back().Served, 10u);
  EXPECT_EQ(batched.Waits.back().MidnightPassed, GetParam().PassesMidnight);
}

INSTANTIATE_TEST_SUITE_P(Programs, InterruptBatchTest, ::testing::ValuesIn(kCases), CaseName());

TEST(InterruptBatch, ADeclaredBatchFormServesAWaitsInterruptsInOneCall)
{
  const TimerRun batched = RunCase(kCases[4], true);
  // 5 s at 18.2 a second, in the 5 s delay's one wait and the last 1 ms.
  EXPECT_EQ(batched.Waits.back().Calls, 91);
  EXPECT_EQ(batched.Batches, 1);
}

TEST(InterruptBatch, TheClockAtMidnightIsWhatEachTickWouldHaveMadeIt)
{
  const TimerRun batched = RunCase(kCases[0], true);
  // 1 s before midnight is tick 1,573,021 of 1,573,040; 5 s are 91 ticks.
  EXPECT_EQ(batched.Waits.back().TicksToday, 91u - 19u);
  EXPECT_TRUE(batched.Waits.back().MidnightPassed);
}

// The last interrupt due by a time, for every kind of count, far into a run.
TEST(InterruptBatch, TheLastInterruptDueByATimeIsExact)
{
  std::mt19937_64 random(25);
  for (const std::uint32_t count : {1u, 2u, 18u, 1193u, 1194u, 40'000u, 65'535u, 65'536u}) {
    TimerChip chip;
    chip.Count = count;
    chip.Period = PeriodOf(count);
    chip.LoadTime = 12'345;
    for (int i = 0; i < 2000; ++i) {
      const MachineTime t = chip.LoadTime + static_cast<MachineTime>(random() % (30LL * 3600 * kNsPerSecond));
      chip.Raised = 0;
      const std::int64_t last = LastTimerInterruptBy(chip, t);
      ASSERT_LE(TimerInterruptDue(chip, last), t) << count << " at " << t;
      ASSERT_GT(TimerInterruptDue(chip, last + 1), t) << count << " at " << t;
      // Nothing due by then: the ones raised already.
      chip.Raised = last + 5;
      ASSERT_EQ(LastTimerInterruptBy(chip, t), last + 5);
    }
  }
}

}  // namespace
}  // namespace tolvar::testing
