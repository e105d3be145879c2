// The desktop icon: every size a desktop or a web app's manifest asks for,
// each showing the snake's green head on the left and the red apple on the
// right; the web app's maskable icons, the same inside the circle that a
// home screen's shape keeps; and an SVG that draws the same picture.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "tolvar-data/art/desktop_icon.h"

namespace tolvar::testing {
namespace {

using art::DesktopIcon;

struct Counts {
  int GreenLeft = 0;
  int GreenRight = 0;
  int RedLeft = 0;
  int RedRight = 0;
};

Counts CountColours(const RgbImage& icon)
{
  Counts counts;
  for (int y = 0; y < icon.Height; ++y) {
    for (int x = 0; x < icon.Width; ++x) {
      const auto at =
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(icon.Width) + static_cast<std::size_t>(x)) * 3;
      const int r = icon.Pixels[at];
      const int g = icon.Pixels[at + 1];
      const int b = icon.Pixels[at + 2];
      const bool left = x < icon.Width / 2;
      if (g > r + 30 && g > b + 30) ++(left ? counts.GreenLeft : counts.GreenRight);
      if (r > g + 80 && r > b + 80) ++(left ? counts.RedLeft : counts.RedRight);
    }
  }
  return counts;
}

class DesktopIconSize : public ::testing::TestWithParam<int> {};

TEST_P(DesktopIconSize, ShowsTheSnakesHeadOnTheLeftAndTheAppleOnTheRight)
{
  const int size = GetParam();
  const RgbImage icon = DesktopIcon(size);
  ASSERT_EQ(icon.Width, size);
  ASSERT_EQ(icon.Height, size);
  ASSERT_EQ(icon.Pixels.size(), static_cast<std::size_t>(size * size * 3));
  const Counts c = CountColours(icon);
  const int area = size * size;
  // Each a good part of the tile, and each on its own side of it.
  EXPECT_GT(c.GreenLeft, area / 10);
  EXPECT_GT(c.RedRight, area / 10);
  EXPECT_LT(c.GreenRight, c.GreenLeft / 10);
  EXPECT_LT(c.RedLeft, c.RedRight / 10);
}

std::string SizeName(const ::testing::TestParamInfo<int>& size) { return "Px" + std::to_string(size.param); }

INSTANTIATE_TEST_SUITE_P(EverySize, DesktopIconSize, ::testing::ValuesIn(art::kDesktopIconSizes), SizeName);
INSTANTIATE_TEST_SUITE_P(WebApp, DesktopIconSize, ::testing::ValuesIn(art::kWebAppIconSizes), SizeName);

class MaskableIconSize : public ::testing::TestWithParam<int> {};

TEST_P(MaskableIconSize, KeepsTheSnakeAndTheAppleInsideTheCircleEveryShapeKeeps)
{
  const int size = GetParam();
  const RgbImage icon = art::MaskableIcon(size);
  ASSERT_EQ(icon.Width, size);
  ASSERT_EQ(icon.Height, size);
  ASSERT_EQ(icon.Pixels.size(), static_cast<std::size_t>(size * size * 3));
  const Counts c = CountColours(icon);
  const int area = size * size;
  EXPECT_GT(c.GreenLeft, area / 40);
  EXPECT_GT(c.RedRight, area / 40);
  EXPECT_LT(c.GreenRight, c.GreenLeft / 10);
  EXPECT_LT(c.RedLeft, c.RedRight / 10);
  // Outside the circle of four fifths of the side: only the backdrop, and
  // never black (it goes out to the edges).
  const double radius = size * 0.4;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double dx = x + 0.5 - size / 2.0;
      const double dy = y + 0.5 - size / 2.0;
      if (dx * dx + dy * dy <= radius * radius) continue;
      const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 3;
      const int r = icon.Pixels[at];
      const int g = icon.Pixels[at + 1];
      const int b = icon.Pixels[at + 2];
      ASSERT_TRUE(b >= r && b >= g && b > 0) << x << "," << y << ": " << r << " " << g << " " << b;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(WebApp, MaskableIconSize, ::testing::ValuesIn(art::kWebAppIconSizes), SizeName);

TEST(DesktopIcon, HasNoSizeThatWasNotDrawnForIt)
{
  EXPECT_THROW(DesktopIcon(20), std::invalid_argument);
  EXPECT_THROW(DesktopIcon(0), std::invalid_argument);
  EXPECT_THROW(art::MaskableIcon(256), std::invalid_argument);
}

TEST(DesktopIcon, TheSvgPaintsThe32PixelIconSquareBySquare)
{
  const std::string svg = art::DesktopIconSvg();
  ASSERT_EQ(svg.rfind("<?xml", 0), 0u);
  ASSERT_NE(svg.find("viewBox=\"0 0 32 32\""), std::string::npos);
  ASSERT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
  const RgbImage icon = DesktopIcon(32);
  std::vector<int> painted(32 * 32, 0);
  std::istringstream lines(svg);
  std::string line;
  int rects = 0;
  while (std::getline(lines, line)) {
    int x = 0, y = 0, w = 0, h = 0;
    unsigned colour = 0;
    if (std::sscanf(line.c_str(), "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"#%6x\"/>", &x, &y, &w, &h,
                    &colour) != 5) {
      continue;
    }
    ++rects;
    for (int j = y; j < y + h; ++j) {
      for (int i = x; i < x + w; ++i) {
        ASSERT_TRUE(i >= 0 && i < 32 && j >= 0 && j < 32) << line;
        ++painted[static_cast<std::size_t>(j * 32 + i)];
        const auto at = static_cast<std::size_t>(j * 32 + i) * 3;
        const unsigned shown =
            (unsigned{icon.Pixels[at]} << 16) | (unsigned{icon.Pixels[at + 1]} << 8) | icon.Pixels[at + 2];
        EXPECT_EQ(colour, shown) << i << "," << j;
      }
    }
  }
  EXPECT_GT(rects, 32);
  for (std::size_t i = 0; i < painted.size(); ++i) EXPECT_EQ(painted[i], 1) << "pixel " << i % 32 << "," << i / 32;
}

}  // namespace
}  // namespace tolvar::testing
