// The window is never larger than the screen can show: not when a client
// resizes it to X's largest (32767 × 32767, whose picture would not fit
// SDL's count of a surface's bytes), not when the settings file asks for
// 16384 × 16384 (a gigabyte of picture). Run under AddressSanitizer too
// (scripts/test --sanitize), which stops at the overflow itself.
#include <gtest/gtest.h>

#include "tolvar_window_fixture.h"

namespace tolvar::testing {
namespace {

constexpr int kLargestXSide = 32767;

class WindowSizeCapTest : public TolvarWindowTest {};

TEST_F(WindowSizeCapTest, AResizePastTheScreenIsCutToTheScreenAndKeptSo)
{
  const RgbImage menu = RunnerSnapshot(DataFile(), "wait 3000\n");
  StartTolvar();
  ASSERT_TRUE(AwaitKeyWait());
  const std::pair<int, int> screen = x_.ScreenSize();
  x_.MoveResize(GameWindow(), 0, 0, kLargestXSide, kLargestXSide);
  EXPECT_TRUE(PollUntil([&] { return x_.Size(GameWindow()) == screen; }))
      << "the window is " << x_.Size(GameWindow()).first << " x " << x_.Size(GameWindow()).second;
  // It draws the menu at that size and still listens.
  EXPECT_TRUE(WaitForDisplay(menu)) << ErrorOutput();
  ASSERT_TRUE(LeaveWithD());
  const std::string written = ReadFileBytes(SettingsFile());
  EXPECT_NE(
      written.find("\nwindow-size = " + std::to_string(screen.first) + "x" + std::to_string(screen.second) + "\n"),
      std::string::npos)
      << written;
}

TEST_F(WindowSizeCapTest, ASettingsSizePastTheScreenOpensAtTheScreensSize)
{
  std::filesystem::create_directories(SettingsFile().parent_path());
  WriteFileBytes(SettingsFile(), "window-size = 16384x16384\n");
  const RgbImage menu = RunnerSnapshot(DataFile(), "wait 3000\n");
  StartTolvar();
  ASSERT_TRUE(AwaitKeyWait());
  EXPECT_EQ(x_.Size(GameWindow()), x_.ScreenSize());
  EXPECT_TRUE(WaitForDisplay(menu)) << ErrorOutput();
  ASSERT_TRUE(LeaveWithD());
}

}  // namespace
}  // namespace tolvar::testing
