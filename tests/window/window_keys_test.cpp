// The keys the window keeps for itself (F12 screenshots, F11 and Alt+Enter
// for fullscreen) and the picture's place in a window of any size. The
// information screen closes on any key, so it shows whether a key reached
// the program; and the program's waits for a key are counted over its
// whole run: one of the window's keys that reached it would close the
// information early and leave the menu waiting once more.
#include <gtest/gtest.h>

#include <cstdio>

#include "host/common/display_image.h"
#include "support/case_name.h"
#include "tolvar_window_fixture.h"

namespace tolvar::testing {
namespace {

const std::string kInformationShown = "wait 2000\nkey c\nwait 2500\n";
const std::string kAfterTheMenuFade = "wait 3000\n";
// The menu, the information, the menu again.
constexpr int kKeyWaitsOfOneLook = 3;
// The second screenshot of each pair.
constexpr int kLargeWidth = 1600;
constexpr int kLargeHeight = 1200;

RgbImage ReadPng(const std::filesystem::path& path)
{
  RgbImage image;
  EXPECT_EQ(ReadRgbPng(path, image), "") << path;
  return image;
}

// tolvar-shot-001.png, or the larger tolvar-shot-001-1600x1200.png.
std::string ShotName(int number, bool large)
{
  char name[64];
  if (large) {
    std::snprintf(name, sizeof name, "tolvar-shot-%03d-%dx%d.png", number, kLargeWidth, kLargeHeight);
  } else {
    std::snprintf(name, sizeof name, "tolvar-shot-%03d.png", number);
  }
  return name;
}

// What the window writes on standard error once a pair is written whole
// into `folder`.
std::string ScreenshotMessage(const std::filesystem::path& folder, int number)
{
  return "screenshot " + (folder / ShotName(number, false)).string() + " and " +
         (folder / ShotName(number, true)).string() + "\n";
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

  // The information screen, listening, from the menu's C.
  void OpenInformation(const RgbImage& menu, const RgbImage& information)
  {
    StartTolvar();
    ASSERT_TRUE(AwaitKeyWait());
    ASSERT_TRUE(WaitForDisplay(menu));
    PressKeys({"c"});
    ASSERT_TRUE(AwaitKeyWait());
    ASSERT_TRUE(WaitForDisplay(information));
  }

  // Space closes the information, D leaves the menu; the program waited
  // for no key beyond those two, so none of the window's own keys came
  // through.
  void CloseInformationAndLeave(const RgbImage& menu, const RgbImage& information)
  {
    EXPECT_TRUE(SamePicture(Displayed(), information)) << DescribeDifference(Displayed(), information);
    PressKeys({"space"});
    ASSERT_TRUE(AwaitKeyWait());
    EXPECT_TRUE(WaitForDisplay(menu));
    ASSERT_TRUE(LeaveWithD());
    EXPECT_EQ(KeyWaitsInAll(), kKeyWaitsOfOneLook);
  }
};

TEST_F(WindowKeysTest, ScreenshotsAreNumberedAndTheHostKeysNeverReachTheProgram)
{
  const RgbImage menu = RunnerSnapshot(DataFile(), kAfterTheMenuFade);
  const RgbImage information = RunnerSnapshot(DataFile(), kInformationShown);
  OpenInformation(menu, information);
  if (HasFatalFailure()) return;

  const std::filesystem::path first = PicturesFolder() / ShotName(1, false);
  const std::filesystem::path firstLarge = PicturesFolder() / ShotName(1, true);
  const std::filesystem::path second = PicturesFolder() / ShotName(2, false);
  PressKeys({"F12"});
  ASSERT_TRUE(AwaitErrorText(ScreenshotMessage(PicturesFolder(), 1)));
  const RgbImage shot = ReadPng(first);
  EXPECT_TRUE(SamePicture(shot, information)) << DescribeDifference(shot, information);
  const RgbImage large = ReadPng(firstLarge);
  EXPECT_EQ(large.Width, kLargeWidth);
  EXPECT_EQ(large.Height, kLargeHeight);
  EXPECT_TRUE(SamePicture(large, ScaleImage(information, kLargeWidth, kLargeHeight)));

  // The next number; the first pair stays as it was.
  const std::string firstBytes = ReadFileBytes(first);
  PressKeys({"F12"});
  ASSERT_TRUE(AwaitErrorText(ScreenshotMessage(PicturesFolder(), 2)));
  EXPECT_TRUE(SamePicture(ReadPng(second), information));
  EXPECT_EQ(ReadFileBytes(first), firstBytes);

  CloseInformationAndLeave(menu, information);
  EXPECT_FALSE(std::filesystem::exists(PicturesFolder() / ShotName(3, false)));
}

// Fullscreen and back with each of the two keys, as requests to the window
// manager; the test moves the window as one would. The information stays
// through both.
struct FullscreenKeyCase {
  const char* Name;
  const char* Keysym;
};
void PrintTo(const FullscreenKeyCase& c, std::ostream* out) { *out << c.Name; }

class WindowFullscreenKeyTest : public WindowKeysTest, public ::testing::WithParamInterface<FullscreenKeyCase> {};

TEST_P(WindowFullscreenKeyTest, AsksForFullscreenAndBackWithoutReachingTheProgram)
{
  const RgbImage menu = RunnerSnapshot(DataFile(), kAfterTheMenuFade);
  const RgbImage information = RunnerSnapshot(DataFile(), kInformationShown);
  OpenInformation(menu, information);
  if (HasFatalFailure()) return;

  const auto [screenWidth, screenHeight] = x_.ScreenSize();
  x_.TakeFullscreenRequests();
  // The key, then until the window manager has had a request.
  std::vector<bool> requests;
  const auto pressUntilRequested = [&] {
    PressKeys({GetParam().Keysym});
    requests.clear();
    return PollUntil([&] {
      for (const bool request : x_.TakeFullscreenRequests()) requests.push_back(request);
      return !requests.empty();
    });
  };
  ASSERT_TRUE(pressUntilRequested());
  EXPECT_EQ(requests, std::vector<bool>{true});
  x_.MoveResize(GameWindow(), 0, 0, screenWidth, screenHeight);
  ExpectShownFilling(information, screenWidth, screenHeight);

  ASSERT_TRUE(pressUntilRequested());
  EXPECT_EQ(requests, std::vector<bool>{false});
  x_.MoveResize(GameWindow(), 100, 100, 960, 720);
  ExpectShownFilling(information, 960, 720);

  CloseInformationAndLeave(menu, information);
  EXPECT_TRUE(x_.TakeFullscreenRequests().empty());
  EXPECT_FALSE(std::filesystem::exists(PicturesFolder() / ShotName(1, false)));
}

INSTANTIATE_TEST_SUITE_P(Keys, WindowFullscreenKeyTest,
                         ::testing::Values(FullscreenKeyCase{"F11", "F11"},
                                           FullscreenKeyCase{"AltEnter", "alt+Return"}),
                         CaseName());

struct RendererCase {
  const char* Name;
  const char* Driver;
};
void PrintTo(const RendererCase& c, std::ostream* out) { *out << c.Name; }

class WindowSizeTest : public WindowKeysTest, public ::testing::WithParamInterface<RendererCase> {};

TEST_P(WindowSizeTest, AnyWindowSizeShowsThePictureAtFourToThreeBetweenBlackBars)
{
  const RgbImage menu = RunnerSnapshot(DataFile(), kAfterTheMenuFade);
  StartTolvar(GetParam().Driver);
  ASSERT_TRUE(AwaitKeyWait());
  ASSERT_TRUE(WaitForDisplay(menu));
  // Wide, tall, an exact multiple across, and the desktop's size.
  const std::pair<int, int> sizes[] = {{1500, 700}, {700, 1100}, {1280, 1000}, {1920, 1200}};
  for (const auto& [width, height] : sizes) {
    x_.MoveResize(GameWindow(), 0, 0, width, height);
    ExpectShownFilling(menu, width, height);
  }
  ASSERT_TRUE(LeaveWithD());
  // A resize is no key.
  EXPECT_EQ(KeyWaitsInAll(), 1);
}

INSTANTIATE_TEST_SUITE_P(Renderers, WindowSizeTest,
                         ::testing::Values(RendererCase{"Software", "software"}, RendererCase{"OpenGL", "opengl"}),
                         CaseName());

}  // namespace
}  // namespace tolvar::testing
