// The keys the window keeps for itself (F12 screenshots, F11 and Alt+Enter
// for fullscreen) and the picture's place in a window of any size. The
// information screen closes on any key, so it shows whether a key reached
// the program.
#include <gtest/gtest.h>

#include <thread>

#include "host/common/display_image.h"
#include "tolvar_window_fixture.h"

namespace tolvar::testing {
namespace {

const std::string kInformationShown = "wait 2000\nkey c\nwait 2500\n";
const std::string kAfterTheMenuFade = "wait 3000\n";
// Longer than a fade frame by far: a key that reached the information
// screen would have begun its fade-out by then.
constexpr auto kTimeForAKeyToAct = std::chrono::milliseconds(400);

RgbImage ReadPng(const std::filesystem::path& path)
{
  RgbImage image;
  EXPECT_EQ(ReadRgbPng(path, image), "") << path;
  return image;
}

class WindowKeysTest : public TolvarWindowTest {
 protected:
  void ExpectShownFilling(const RgbImage& expected, int width, int height)
  {
    RgbImage window;
    const bool shown = PollUntil([&] {
      window = x_.Grab(GameWindow());
      // The bars too: right after a resize they may still show the last size's picture.
      return window.Width == width && window.Height == height &&
             SamePicture(SampleDisplay(window, PictureAreaOf(width, height)), expected) &&
             BarsAreBlack(window, PictureAreaOf(width, height));
    });
    EXPECT_TRUE(shown) << "at " << width << "x" << height << ": "
                       << DescribeDifference(SampleDisplay(window, PictureAreaOf(width, height)), expected);
    EXPECT_TRUE(BarsAreBlack(window, PictureAreaOf(width, height))) << width << "x" << height;
  }
};

TEST_F(WindowKeysTest, ScreenshotsAreNumberedAndTheHostKeysNeverReachTheProgram)
{
  const RgbImage menu = RunnerSnapshot(DataFile(), kAfterTheMenuFade);
  const RgbImage information = RunnerSnapshot(DataFile(), kInformationShown);
  StartTolvar();
  ASSERT_TRUE(WaitForDisplay(menu));
  PressKeys({"c"});
  ASSERT_TRUE(WaitForDisplay(information));

  const std::filesystem::path first = PicturesFolder() / "tolvar-shot-001.png";
  const std::filesystem::path firstLarge = PicturesFolder() / "tolvar-shot-001-1600x1200.png";
  const std::filesystem::path second = PicturesFolder() / "tolvar-shot-002.png";
  const std::filesystem::path secondLarge = PicturesFolder() / "tolvar-shot-002-1600x1200.png";
  PressKeys({"F12"});
  ASSERT_TRUE(PollUntil([&] { return std::filesystem::exists(firstLarge); }));
  // Written whole before the next is begun.
  std::this_thread::sleep_for(kTimeForAKeyToAct);
  const RgbImage shot = ReadPng(first);
  EXPECT_TRUE(SamePicture(shot, information)) << DescribeDifference(shot, information);
  const RgbImage large = ReadPng(firstLarge);
  EXPECT_EQ(large.Width, 1600);
  EXPECT_EQ(large.Height, 1200);
  EXPECT_TRUE(SamePicture(large, ScaleImage(information, 1600, 1200)));

  // The next number; the first pair stays as it was.
  const std::string firstBytes = ReadFileBytes(first);
  PressKeys({"F12"});
  ASSERT_TRUE(PollUntil([&] { return std::filesystem::exists(secondLarge); }));
  std::this_thread::sleep_for(kTimeForAKeyToAct);
  EXPECT_TRUE(SamePicture(ReadPng(second), information));
  EXPECT_EQ(ReadFileBytes(first), firstBytes);

  // Fullscreen and back, each way, as requests to the window manager; the
  // test moves the window as one would.
  const auto [screenWidth, screenHeight] = x_.ScreenSize();
  x_.TakeFullscreenRequests();
  for (const std::vector<std::string>& keys :
       {std::vector<std::string>{"F11"}, std::vector<std::string>{"alt+Return"}}) {
    SCOPED_TRACE(keys.front());
    PressKeys(keys);
    std::vector<bool> requests;
    ASSERT_TRUE(PollUntil([&] {
      for (const bool request : x_.TakeFullscreenRequests()) requests.push_back(request);
      return !requests.empty();
    }));
    EXPECT_EQ(requests, std::vector<bool>{true});
    x_.MoveResize(GameWindow(), 0, 0, screenWidth, screenHeight);
    ExpectShownFilling(information, screenWidth, screenHeight);

    PressKeys(keys);
    requests.clear();
    ASSERT_TRUE(PollUntil([&] {
      for (const bool request : x_.TakeFullscreenRequests()) requests.push_back(request);
      return !requests.empty();
    }));
    EXPECT_EQ(requests, std::vector<bool>{false});
    x_.MoveResize(GameWindow(), 100, 100, 960, 720);
    ExpectShownFilling(information, 960, 720);
  }

  // None of these keys closed the information screen; an ordinary one does.
  std::this_thread::sleep_for(kTimeForAKeyToAct);
  EXPECT_TRUE(SamePicture(Displayed(), information)) << DescribeDifference(Displayed(), information);
  PressKeys({"space"});
  EXPECT_TRUE(WaitForDisplay(menu));
  PressKeys({"d"});
  const std::optional<ChildEnd> end = WaitForEnd();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->Status, 0);
  EXPECT_FALSE(std::filesystem::exists(PicturesFolder() / "tolvar-shot-003.png"));
}

TEST_F(WindowKeysTest, AnyWindowSizeShowsThePictureAtFourToThreeBetweenBlackBars)
{
  const RgbImage menu = RunnerSnapshot(DataFile(), kAfterTheMenuFade);
  for (const std::string renderer : {"software", "opengl"}) {
    SCOPED_TRACE("renderer " + renderer);
    StartTolvar(renderer);
    window_.reset();
    ASSERT_TRUE(WaitForDisplay(menu));
    // Wide, tall, an exact multiple across, and the desktop's size.
    const std::pair<int, int> sizes[] = {{1500, 700}, {700, 1100}, {1280, 1000}, {1920, 1200}};
    for (const auto& [width, height] : sizes) {
      x_.MoveResize(GameWindow(), 0, 0, width, height);
      ExpectShownFilling(menu, width, height);
    }
    PressKeys({"d"});
    const std::optional<ChildEnd> end = WaitForEnd();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->Status, 0);
  }
}

}  // namespace
}  // namespace tolvar::testing
