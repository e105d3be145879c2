// The scaling modes in the window, against tolvar-run's snapshot: integer
// gives every game pixel an exact block of whole rows, stretch fills the
// window; on the CPU's way and on a renderer's.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tolvar_window_fixture.h"

namespace tolvar::testing {
namespace {

const std::string kAfterTheMenuFade = "wait 3000\n";

// Each game pixel (x, y) is the block of `width` × `height` window pixels
// at area + (x × width, y × height), all of the snapshot's colour.
bool ExactBlocks(const RgbImage& window, const PictureArea& area, int width, int height, const RgbImage& expected)
{
  if (window.Width < area.X + area.Width || window.Height < area.Y + area.Height) return false;
  for (int y = 0; y < area.Height; ++y) {
    for (int x = 0; x < area.Width; ++x) {
      const auto seen = (static_cast<std::size_t>(area.Y + y) * static_cast<std::size_t>(window.Width) +
                         static_cast<std::size_t>(area.X + x)) *
                        3;
      const auto wanted = (static_cast<std::size_t>(y / height) * 320 + static_cast<std::size_t>(x / width)) * 3;
      for (int c = 0; c < 3; ++c) {
        if (window.Pixels[seen + static_cast<std::size_t>(c)] !=
            expected.Pixels[wanted + static_cast<std::size_t>(c)]) {
          return false;
        }
      }
    }
  }
  return true;
}

// Every game row is `rows` window rows that are all alike.
bool WholeRows(const RgbImage& window, const PictureArea& area, int rows)
{
  if (area.Height != 200 * rows || window.Height < area.Y + area.Height) return false;
  const auto rowBytes = static_cast<std::size_t>(window.Width) * 3;
  for (int y = 0; y < area.Height; ++y) {
    const int first = area.Y + y - y % rows;
    if (!std::equal(
            window.Pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(first)),
            window.Pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(first + 1)),
            window.Pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(area.Y + y)))) {
      return false;
    }
  }
  return true;
}

class ScalingDisplayTest : public TolvarWindowTest, public ::testing::WithParamInterface<const char*> {
 protected:
  // Resizes the window and waits until it shows `shown` in full.
  RgbImage ShownAt(int width, int height, const std::function<bool(const RgbImage&)>& shown)
  {
    x_.MoveResize(GameWindow(), 0, 0, width, height);
    RgbImage window;
    PollUntil([&] {
      window = x_.Grab(GameWindow());
      return window.Width == width && window.Height == height && shown(window);
    });
    return window;
  }
};

TEST_P(ScalingDisplayTest, IntegerGivesEveryGamePixelWholeRowsBetweenBlackBars)
{
  const RgbImage menu = RunnerSnapshot(DataFile(), kAfterTheMenuFade);
  StartTolvar(GetParam(), false, {"--scaling", "integer", "--size", "1600x1200"});
  ASSERT_TRUE(AwaitKeyWait());

  // Exact 5 × 6 blocks, filling the window.
  const PictureArea whole{0, 0, 1600, 1200};
  RgbImage window = ShownAt(1600, 1200, [&](const RgbImage& w) { return ExactBlocks(w, whole, 5, 6, menu); });
  EXPECT_TRUE(ExactBlocks(window, whole, 5, 6, menu)) << DescribeDifference(SampleDisplay(window, whole), menu);

  // At 960 × 720 three rows each: 800 × 600 in the middle.
  const PictureArea middle{80, 60, 800, 600};
  window = ShownAt(960, 720, [&](const RgbImage& w) {
    return WholeRows(w, middle, 3) && BarsAreBlack(w, middle) && SamePicture(SampleDisplay(w, middle), menu);
  });
  EXPECT_TRUE(WholeRows(window, middle, 3));
  EXPECT_TRUE(BarsAreBlack(window, middle));
  EXPECT_TRUE(SamePicture(SampleDisplay(window, middle), menu))
      << DescribeDifference(SampleDisplay(window, middle), menu);
  LeaveWithD();
}

TEST_P(ScalingDisplayTest, StretchFillsTheWindow)
{
  const RgbImage menu = RunnerSnapshot(DataFile(), kAfterTheMenuFade);
  StartTolvar(GetParam(), false, {"--scaling", "stretch"});
  ASSERT_TRUE(AwaitKeyWait());
  for (const auto& [width, height] : {std::pair{1500, 700}, std::pair{700, 1100}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    const PictureArea all{0, 0, width, height};
    const RgbImage window =
        ShownAt(width, height, [&](const RgbImage& w) { return SamePicture(SampleDisplay(w, all), menu); });
    EXPECT_TRUE(SamePicture(SampleDisplay(window, all), menu)) << DescribeDifference(SampleDisplay(window, all), menu);
  }
  LeaveWithD();
}

INSTANTIATE_TEST_SUITE_P(Renderers, ScalingDisplayTest, ::testing::Values("software", "opengl"),
                         [](const auto& testCase) { return std::string(testCase.param); });

}  // namespace
}  // namespace tolvar::testing
