// The window host's event channel, on which every window test waits: the
// program says when it waits for a key, and the machine's clock in the
// window runs as the headless one does, so the moment is exact.
#include <gtest/gtest.h>

#include <signal.h>

#include "display/fades.h"
#include "machine/retrace.h"
#include "tolvar_window_fixture.h"

namespace tolvar::testing {
namespace {

using HostEventsTest = TolvarWindowTest;

TEST_F(HostEventsTest, TheMenuListensAtTheEndOfItsFadeAndEachFrameIsPresentedOnTime)
{
  StartTolvar();
  MachineTime menuListens = 0;
  ASSERT_TRUE(AwaitKeyWait(kWindowWait, &menuListens));
  // Start-up takes no machine time and the fade begins with the first
  // retrace, as on the headless host: exactly 64 frames.
  EXPECT_EQ(menuListens, FrameStart(kFadeFrames));

  const std::vector<HostEvent>& seen = events_->Seen();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front().What, "start");
  int presents = 0;
  MachineTime lastFrame = -1;
  for (const HostEvent& event : seen) {
    if (event.What != "present") continue;
    ++presents;
    // Presented in machine-time order, never before the frame was due.
    EXPECT_GT(event.At, lastFrame);
    EXPECT_GE(event.SteadyNs, seen.front().SteadyNs + event.At);
    lastFrame = event.At;
  }
  // The fade changes the picture in at least 63 of its frames.
  EXPECT_GE(presents, kFadeFrames - 1);

  // A key typed at once is taken: C shows the information, which listens
  // after the menu's fade-out and its own fade-in.
  PressKeys({"c"});
  MachineTime informationListens = 0;
  ASSERT_TRUE(AwaitKeyWait(kWindowWait, &informationListens));
  EXPECT_GE(informationListens, menuListens + FrameStart(2 * kFadeFrames));
  PressKeys({"d"});  // closes the information
  ASSERT_TRUE(AwaitKeyWait());
  LeaveWithD();
}

}  // namespace
}  // namespace tolvar::testing
