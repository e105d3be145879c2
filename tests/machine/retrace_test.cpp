#include <gtest/gtest.h>

#include "machine/ports.h"
#include "machine/retrace.h"
#include "support/machine_fixture.h"

namespace tolvar::testing {
namespace {

TEST(RetraceTiming, FramesComeAt70Point086HzFromTheTotal)
{
  // 25.175 MHz / 359,200 dots: 70.0863 frames a second, with no drift.
  EXPECT_LT(FrameStart(70'086), 1000 * kNsPerSecond);
  EXPECT_GE(FrameStart(70'087), 1000 * kNsPerSecond);
  EXPECT_EQ(FrameStart(1), 14'268'123);
  EXPECT_EQ(FrameStart(1'000'000), 14'268'123'138'033);  // exact after a million frames
  for (std::int64_t frame : {0LL, 1LL, 69LL, 12'345LL, 98'765'432LL}) {
    EXPECT_EQ(FrameAt(FrameStart(frame)), frame);
    EXPECT_EQ(FrameAt(FrameStart(frame + 1) - 1), frame);
    EXPECT_TRUE(InVerticalRetrace(FrameStart(frame)));
    EXPECT_TRUE(InVerticalRetrace(FrameStart(frame) + kRetraceNs - 1));
    EXPECT_FALSE(InVerticalRetrace(FrameStart(frame) + kRetraceNs));
    EXPECT_EQ(NextRetraceEdge(FrameStart(frame)), FrameStart(frame) + kRetraceNs);
    EXPECT_EQ(NextRetraceEdge(FrameStart(frame) + kRetraceNs), FrameStart(frame + 1));
  }
  // The sync pulse is short: two lines of 800 dots.
  EXPECT_EQ(kRetraceNs, 63'555);
}

class RetracePollTest : public MachineTest {};

// The way a fade waits: let a retrace in progress pass, then wait for one.
void WaitForNewRetrace()
{
  while ((PortIn(kInputStatusPort) & kVerticalRetraceBit) != 0) {}
  while ((PortIn(kInputStatusPort) & kVerticalRetraceBit) == 0) {}
}

TEST_F(RetracePollTest, EachWaitForANewRetraceTakesOneFrameAndFewPolls)
{
  for (int frame = 1; frame <= 200; ++frame) {
    WaitForNewRetrace();
    EXPECT_EQ(Now(), FrameStart(frame)) << frame;
  }
}

TEST_F(RetracePollTest, ARetraceInProgressIsLetPass)
{
  WaitForNewRetrace();  // now at the start of frame 1's retrace
  ASSERT_TRUE(InVerticalRetrace(Now()));
  WaitForNewRetrace();
  EXPECT_EQ(Now(), FrameStart(2));
}

TEST_F(RetracePollTest, TheStatusBitsAreRetraceAndDisplayDisabledTogether)
{
  const std::uint8_t first = PortIn(kInputStatusPort);  // frame 0, in retrace
  EXPECT_EQ(first, kVerticalRetraceBit | kDisplayDisabledBit);
  const std::uint8_t second = PortIn(kInputStatusPort);  // same value: waits for the edge
  EXPECT_EQ(second, 0);
  EXPECT_EQ(Now(), kRetraceNs);
}

}  // namespace
}  // namespace tolvar::testing
