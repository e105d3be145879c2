// The settings file in use: what a run changes in the window is there for
// the next run, an option counts for its run only, and a file with bad
// lines starts with the defaults for those keys and names the lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "tolvar_window_fixture.h"

namespace tolvar::testing {
namespace {

const std::string kAfterTheMenuFade = "wait 3000\n";
class SettingsRunTest : public TolvarWindowTest {
 protected:
  // Whether the window asked the window manager for fullscreen since the
  // last look; the window is there by then.
  bool AskedForFullscreen()
  {
    GameWindow();
    const std::vector<bool> requests = x_.TakeFullscreenRequests();
    return std::find(requests.begin(), requests.end(), true) != requests.end();
  }

  void Leave()
  {
    ASSERT_TRUE(LeaveWithD());
    EXPECT_TRUE(x_.WaitUntilNoWindow("Tolvar"));
  }

  // A run of its own: a window found afresh.
  void Start(const std::vector<std::string>& arguments = {})
  {
    window_.reset();
    x_.TakeFullscreenRequests();
    StartTolvar("software", false, arguments);
    ASSERT_TRUE(AwaitKeyWait());
  }
};

TEST_F(SettingsRunTest, FullscreenAndTheWindowsSizeLastToTheNextRunAndAnOptionOnlyForItsOwn)
{
  const RgbImage menu = RunnerSnapshot(DataFile(), kAfterTheMenuFade);
  Start();
  EXPECT_FALSE(AskedForFullscreen());
  x_.MoveResize(GameWindow(), 50, 50, 800, 600);
  ASSERT_TRUE(PollUntil([&] { return SamePicture(Displayed(), menu) && x_.Size(GameWindow()).first == 800; }));
  PressKeys({"F11"});
  ASSERT_TRUE(PollUntil([&] { return AskedForFullscreen(); }));
  Leave();
  const std::string written = ReadFileBytes(SettingsFile());
  EXPECT_NE(written.find("\nfullscreen = yes\n"), std::string::npos) << written;
  EXPECT_NE(written.find("\nwindow-size = 800x600\n"), std::string::npos) << written;

  // The next run opens the same way: fullscreen.
  Start();
  EXPECT_TRUE(PollUntil([&] { return AskedForFullscreen(); }));
  Leave();

  // --window for one run: at the size of the last window, and the file
  // stays as it was.
  Start({"--window"});
  EXPECT_FALSE(AskedForFullscreen());
  EXPECT_EQ(x_.Size(GameWindow()), (std::pair<int, int>{800, 600}));
  EXPECT_TRUE(WaitForDisplay(menu));
  Leave();
  EXPECT_EQ(ReadFileBytes(SettingsFile()), written);
}

TEST_F(SettingsRunTest, BadLinesAreNamedAndTheirKeysStartAtTheDefaults)
{
  const std::string text =
      "# mine\n"
      "scaling = sideways\n"
      "window-size = 640x480\n"
      "fullscreen = perhaps\n"
      "nonsense\n"
      "focus-pause = no\n";
  std::filesystem::create_directories(SettingsFile().parent_path());
  WriteFileBytes(SettingsFile(), text);
  const RgbImage menu = RunnerSnapshot(DataFile(), kAfterTheMenuFade);
  Start();
  // The good lines count, the bad ones leave the defaults: a window, crisp.
  EXPECT_EQ(x_.Size(GameWindow()), (std::pair<int, int>{640, 480}));
  EXPECT_FALSE(AskedForFullscreen());
  EXPECT_TRUE(WaitForDisplay(menu));
  const std::string errors = ErrorOutput();
  const std::string path = SettingsFile().string();
  EXPECT_NE(errors.find(path + ":2: scaling is crisp, integer or stretch, not 'sideways'; line ignored"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find(path + ":4: fullscreen is yes or no, not 'perhaps'; line ignored"), std::string::npos)
      << errors;
  EXPECT_NE(errors.find(path + ":5: no '=' in 'nonsense'; line ignored"), std::string::npos) << errors;
  EXPECT_EQ(errors.find(":3:"), std::string::npos) << errors;
  EXPECT_EQ(errors.find(":6:"), std::string::npos) << errors;
  Leave();
  // Nothing changed in the window: the file is left alone.
  EXPECT_EQ(ReadFileBytes(SettingsFile()), text);
}

}  // namespace
}  // namespace tolvar::testing
