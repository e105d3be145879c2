// The CPU's enlargement for the software renderer, against the definition
// worked out the long way: the picture enlarged by whole multiples into a
// picture of its own, then sampled bilinearly at each output pixel's centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "host/common/crisp_scaling.h"
#include "host/common/display_layout.h"
#include "machine/video.h"
#include "support/case_name.h"

namespace tolvar::testing {
namespace {

std::vector<std::uint32_t> Noise(int width, int height)
{
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
  std::uint32_t state = 12345;
  for (std::uint32_t& pixel : pixels) {
    state = state * 1664525u + 1013904223u;
    pixel = 0xFF000000u | (state >> 8);
  }
  return pixels;
}

int Channel(std::uint32_t colour, int c) { return static_cast<int>((colour >> (8 * c)) & 0xFF); }

// Bilinear sampling of the enlarged picture, edges clamped, in doubles.
std::uint32_t ReferenceSample(const std::vector<std::uint32_t>& source, int width, int height, int scaleX, int scaleY,
                              double u, double v)
{
  const int enlargedWidth = width * scaleX;
  const int enlargedHeight = height * scaleY;
  u = std::clamp(u, 0.0, enlargedWidth - 1.0);
  v = std::clamp(v, 0.0, enlargedHeight - 1.0);
  const int u0 = static_cast<int>(std::floor(u));
  const int v0 = static_cast<int>(std::floor(v));
  const int u1 = std::min(u0 + 1, enlargedWidth - 1);
  const int v1 = std::min(v0 + 1, enlargedHeight - 1);
  const double fu = u - u0;
  const double fv = v - v0;
  const auto at = [&](int x, int y) { return source[static_cast<std::size_t>((y / scaleY) * width + x / scaleX)]; };
  std::uint32_t result = 0;
  for (int c = 0; c < 4; ++c) {
    const double top = Channel(at(u0, v0), c) * (1 - fu) + Channel(at(u1, v0), c) * fu;
    const double bottom = Channel(at(u0, v1), c) * (1 - fu) + Channel(at(u1, v1), c) * fu;
    const int value = static_cast<int>(std::lround(top * (1 - fv) + bottom * fv));
    result |= static_cast<std::uint32_t>(value) << (8 * c);
  }
  return result;
}

struct Size {
  int Width;
  int Height;
};

TEST(CrispScaling, MatchesEnlargingThenSamplingLinearly)
{
  const std::vector<std::uint32_t> source = Noise(kScreenWidth, kScreenHeight);
  // Windows as players make them: the default, fullscreen on common
  // screens, odd sizes, one exact multiple and the smallest window.
  const Size outputs[] = {{960, 720},  {1920, 1080}, {1366, 768}, {2560, 1440},
                          {1000, 333}, {333, 1000},  {1280, 800}, {320, 240}};
  for (const Size output : outputs) {
    const DisplayLayout layout = LayoutForOutput(output.Width, output.Height);
    SCOPED_TRACE(std::to_string(layout.Width) + "x" + std::to_string(layout.Height));
    std::vector<std::uint32_t> scaled(static_cast<std::size_t>(layout.Width * layout.Height));
    ScaleCrisp(ArgbPicture{kScreenWidth, kScreenHeight, source}, layout.ScaleX, layout.ScaleY, scaled.data(),
               layout.Width, layout.Height, layout.Width);
    int worst = 0;
    int copies = 0;
    for (int y = 0; y < layout.Height; ++y) {
      const double v = (y + 0.5) * kScreenHeight * layout.ScaleY / layout.Height - 0.5;
      for (int x = 0; x < layout.Width; ++x) {
        const double u = (x + 0.5) * kScreenWidth * layout.ScaleX / layout.Width - 0.5;
        const std::uint32_t expected =
            ReferenceSample(source, kScreenWidth, kScreenHeight, layout.ScaleX, layout.ScaleY, u, v);
        const std::uint32_t seen = scaled[static_cast<std::size_t>(y * layout.Width + x)];
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(Channel(seen, c) - Channel(expected, c)));
        const int sx =
            std::clamp(static_cast<int>(std::lround(u)), 0, kScreenWidth * layout.ScaleX - 1) / layout.ScaleX;
        const int sy =
            std::clamp(static_cast<int>(std::lround(v)), 0, kScreenHeight * layout.ScaleY - 1) / layout.ScaleY;
        if (seen == source[static_cast<std::size_t>(sy * kScreenWidth + sx)]) ++copies;
      }
    }
    // Fixed-point weights of 1/256 against exact ones.
    EXPECT_LE(worst, 2);
    // Crisp: from twice the screen's size on, most output pixels are plain
    // copies of one screen pixel.
    if (layout.Width >= 2 * kScreenWidth && layout.Height >= 2 * kScreenHeight) {
      EXPECT_GT(copies, layout.Width * layout.Height / 2);
    }
  }
}

TEST(CrispScaling, EveryScreenPixelsCentreShowsItsOwnColour)
{
  const std::vector<std::uint32_t> source = Noise(kScreenWidth, kScreenHeight);
  for (const Size output : {Size{960, 720}, Size{1920, 1200}, Size{1280, 1024}, Size{2560, 1440}}) {
    const DisplayLayout layout = LayoutForOutput(output.Width, output.Height);
    SCOPED_TRACE(std::to_string(layout.Width) + "x" + std::to_string(layout.Height));
    std::vector<std::uint32_t> scaled(static_cast<std::size_t>(layout.Width * layout.Height));
    ScaleCrisp(ArgbPicture{kScreenWidth, kScreenHeight, source}, layout.ScaleX, layout.ScaleY, scaled.data(),
               layout.Width, layout.Height, layout.Width);
    int wrong = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      const int oy = (2 * y + 1) * layout.Height / (2 * kScreenHeight);
      for (int x = 0; x < kScreenWidth; ++x) {
        const int ox = (2 * x + 1) * layout.Width / (2 * kScreenWidth);
        if (scaled[static_cast<std::size_t>(oy * layout.Width + ox)] !=
            source[static_cast<std::size_t>(y * kScreenWidth + x)]) {
          ++wrong;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(CrispScaling, RowsFollowTheirPitch)
{
  const std::vector<std::uint32_t> source = Noise(4, 3);
  constexpr int kPitch = 20;
  std::vector<std::uint32_t> out(static_cast<std::size_t>(kPitch * 9), 0x12345678u);
  ScaleCrisp(ArgbPicture{4, 3, source}, 3, 3, out.data(), 12, 9, kPitch);
  for (int y = 0; y < 9; ++y) {
    for (int x = 0; x < kPitch; ++x) {
      const std::uint32_t seen = out[static_cast<std::size_t>(y * kPitch + x)];
      // Exact multiples are copies; the padding is left alone.
      EXPECT_EQ(seen, x < 12 ? source[static_cast<std::size_t>((y / 3) * 4 + x / 3)] : 0x12345678u) << x << "," << y;
    }
  }
}

TEST(CrispScaling, BlendMixesEachChannel)
{
  EXPECT_EQ(BlendArgb(0xFF000000u, 0xFFFFFFFFu, 0), 0xFF000000u);
  EXPECT_EQ(BlendArgb(0xFF000000u, 0xFFFFFFFFu, 128), 0xFF808080u);
  EXPECT_EQ(BlendArgb(0xFF102030u, 0xFF302010u, 64), 0xFF182028u);
  EXPECT_EQ(BlendArgb(0x00FF0000u, 0xFF00FF00u, 256), 0xFF00FF00u);
}

// The two-channel blend against the definition, one channel at a time:
// every pair of channel values at every weight, in every channel at once
// (the same pair in all four: no channel spills into its neighbour), and
// pairs that differ from channel to channel.
int BlendChannel(int first, int second, int weight)
{
  return (first * (kBlendWeightOne - weight) + second * weight + kBlendWeightOne / 2) / kBlendWeightOne;
}

TEST(CrispScaling, TheBlendIsTheChannelByChannelMixForEveryInput)
{
  int wrong = 0;
  for (int weight = 0; weight <= kBlendWeightOne; ++weight) {
    for (int first = 0; first < 256; ++first) {
      for (int second = 0; second < 256; ++second) {
        const std::uint32_t mixed = BlendArgb(static_cast<std::uint32_t>(first) * 0x01010101u,
                                              static_cast<std::uint32_t>(second) * 0x01010101u, weight);
        if (mixed != static_cast<std::uint32_t>(BlendChannel(first, second, weight)) * 0x01010101u) ++wrong;
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  std::uint32_t state = 99;
  const auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return state;
  };
  for (int i = 0; i < 100'000; ++i) {
    const std::uint32_t first = next();
    const std::uint32_t second = next();
    const int weight = static_cast<int>(next() % (kBlendWeightOne + 1));
    const std::uint32_t mixed = BlendArgb(first, second, weight);
    for (int c = 0; c < 4; ++c) {
      ASSERT_EQ(Channel(mixed, c), BlendChannel(Channel(first, c), Channel(second, c), weight))
          << std::hex << first << " " << second << std::dec << " " << weight << " channel " << c;
    }
  }
}

// The enlargement worked out one output pixel at a time, as each pixel's
// two samples say: the rows mixed first, then the columns of that mix,
// each channel on its own.
std::uint32_t Mix(std::uint32_t first, std::uint32_t second, int weight)
{
  std::uint32_t mixed = 0;
  for (int c = 0; c < 4; ++c) {
    mixed |= static_cast<std::uint32_t>(BlendChannel(Channel(first, c), Channel(second, c), weight)) << (8 * c);
  }
  return mixed;
}

std::uint32_t PixelBySamples(const std::vector<std::uint32_t>& source, const AxisSample& row, const AxisSample& column)
{
  const auto at = [&](int x, int y) { return source[static_cast<std::size_t>(y * kScreenWidth + x)]; };
  const auto mixedRow = [&](int x) { return Mix(at(x, row.First), at(x, row.Second), row.Weight); };
  return Mix(mixedRow(column.First), mixedRow(column.Second), column.Weight);
}

// Outputs of every shape: each whole multiple on either axis, a pixel
// more and less than one, every place the three scaling modes give the
// windows players make, and the smallest.
std::vector<Size> ManyOutputSizes()
{
  std::vector<Size> sizes;
  const int widths[] = {320, 321, 333, 639, 640, 959, 1000, 1279, 1280, 1366, 1920};
  const int heights[] = {200, 201, 240, 399, 400, 600, 700, 768, 960, 1080};
  for (const int width : widths) {
    for (const int height : heights) sizes.push_back({width, height});
  }
  for (const Size window : {Size{960, 720}, Size{1920, 1080}, Size{1366, 768}, Size{1280, 1024}, Size{333, 1000}}) {
    for (const ScalingMode mode : {ScalingMode::Crisp, ScalingMode::Integer, ScalingMode::Stretch}) {
      const DisplayLayout layout = LayoutForOutput(window.Width, window.Height, mode);
      sizes.push_back({layout.Width, layout.Height});
    }
  }
  return sizes;
}

TEST(CrispScaling, EveryOutputPixelIsTheMixItsSamplesDefineAtEverySizeAndArea)
{
  const std::vector<std::uint32_t> source = Noise(kScreenWidth, kScreenHeight);
  const ArgbPicture picture{kScreenWidth, kScreenHeight, source};
  constexpr std::uint32_t kUntouched = 0x12345678u;
  std::uint32_t state = 7;
  const auto below = [&](int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
  };
  int cases = 0;
  for (const Size size : ManyOutputSizes()) {
    const int scaleX = (size.Width + kScreenWidth - 1) / kScreenWidth;
    const int scaleY = (size.Height + kScreenHeight - 1) / kScreenHeight;
    SCOPED_TRACE(std::to_string(size.Width) + "x" + std::to_string(size.Height));
    const CrispScaler scaler(kScreenWidth, kScreenHeight, scaleX, scaleY, size.Width, size.Height);
    const std::vector<AxisSample> columns = SampleAxis(kScreenWidth, scaleX, size.Width);
    const std::vector<AxisSample> rows = SampleAxis(kScreenHeight, scaleY, size.Height);
    // The whole output, then areas of it: one pixel, a row, a column, the
    // pixels a cell of the board shows, any rectangle.
    std::vector<PixelRect> areas = {{0, 0, size.Width, size.Height},
                                    {size.Width - 1, size.Height - 1, 1, 1},
                                    {0, below(size.Height), size.Width, 1},
                                    {below(size.Width), 0, 1, size.Height},
                                    scaler.OutputOf({below(kScreenWidth - 4), below(kScreenHeight - 4), 4, 4})};
    for (int i = 0; i < 4; ++i) {
      const int x = below(size.Width);
      const int y = below(size.Height);
      areas.push_back({x, y, 1 + below(size.Width - x), 1 + below(size.Height - y)});
    }
    std::vector<std::uint32_t> whole(static_cast<std::size_t>(size.Width * size.Height));
    for (int y = 0; y < size.Height; ++y) {
      for (int x = 0; x < size.Width; ++x) {
        whole[static_cast<std::size_t>(y * size.Width + x)] =
            PixelBySamples(source, rows[static_cast<std::size_t>(y)], columns[static_cast<std::size_t>(x)]);
      }
    }
    // A row of pitch to spare, which no area may write.
    const int pitch = size.Width + 3;
    std::vector<std::uint32_t> output(static_cast<std::size_t>(pitch * size.Height));
    for (const PixelRect& area : areas) {
      std::fill(output.begin(), output.end(), kUntouched);
      scaler.Scale(picture, output.data(), pitch, area);
      // Every pixel of the area right; and as many pixels written as it
      // holds (a colour of the noise is opaque, never the mark), so none
      // outside it.
      const int right = std::min(area.X + area.Width, size.Width);
      int wrong = 0;
      for (int y = area.Y; y < area.Y + area.Height; ++y) {
        for (int x = area.X; x < right; ++x) {
          if (output[static_cast<std::size_t>(y * pitch + x)] != whole[static_cast<std::size_t>(y * size.Width + x)]) {
            ++wrong;
          }
        }
      }
      EXPECT_EQ(wrong, 0) << "area " << area.X << "," << area.Y << " " << area.Width << "x" << area.Height;
      EXPECT_EQ(std::count_if(output.begin(), output.end(), [&](std::uint32_t pixel) { return pixel != kUntouched; }),
                static_cast<std::ptrdiff_t>(right - area.X) * area.Height);
      ++cases;
    }
  }
  EXPECT_GT(cases, 1000);
}

// A picture that changed in one rectangle, enlarged again only there over
// the enlargement of the picture before: the same as enlarging it whole,
// and nothing written outside the rectangle returned.
struct PartCase {
  const char* Name;
  PixelRect Changed;
  int OutputWidth;
  int OutputHeight;
};
void PrintTo(const PartCase& c, std::ostream* out) { *out << c.Name; }

class CrispScalingPart : public ::testing::TestWithParam<PartCase> {};

TEST_P(CrispScalingPart, EqualsTheWholeEnlargement)
{
  const PartCase& c = GetParam();
  const DisplayLayout layout = LayoutForOutput(c.OutputWidth, c.OutputHeight);
  const std::vector<std::uint32_t> before = Noise(kScreenWidth, kScreenHeight);
  std::vector<std::uint32_t> after = before;
  for (int y = c.Changed.Y; y < c.Changed.Y + c.Changed.Height; ++y) {
    for (int x = c.Changed.X; x < c.Changed.X + c.Changed.Width; ++x) {
      after[static_cast<std::size_t>(y * kScreenWidth + x)] ^= 0x00FFFFFFu;
    }
  }
  const std::size_t outputPixels = static_cast<std::size_t>(layout.Width * layout.Height);
  std::vector<std::uint32_t> whole(outputPixels);
  ScaleCrisp(ArgbPicture{kScreenWidth, kScreenHeight, after}, layout.ScaleX, layout.ScaleY, whole.data(), layout.Width,
             layout.Height, layout.Width);
  std::vector<std::uint32_t> part(outputPixels);
  ScaleCrisp(ArgbPicture{kScreenWidth, kScreenHeight, before}, layout.ScaleX, layout.ScaleY, part.data(), layout.Width,
             layout.Height, layout.Width);
  const std::vector<std::uint32_t> old = part;
  const PixelRect written =
      ScaleCrispPart(ArgbPicture{kScreenWidth, kScreenHeight, after}, layout.ScaleX, layout.ScaleY, part.data(),
                     layout.Width, layout.Height, layout.Width, c.Changed);
  int wrong = 0;
  int outside = 0;
  for (int y = 0; y < layout.Height; ++y) {
    for (int x = 0; x < layout.Width; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * layout.Width + x);
      if (part[i] != whole[i]) ++wrong;
      const bool inside =
          x >= written.X && x < written.X + written.Width && y >= written.Y && y < written.Y + written.Height;
      if (!inside && part[i] != old[i]) ++outside;
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(outside, 0);
  // A small change is a small part of the output.
  if (c.Changed.Width * c.Changed.Height < kScreenWidth * kScreenHeight / 100) {
    EXPECT_LT(written.Width * written.Height, layout.Width * layout.Height / 50);
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, CrispScalingPart,
                         ::testing::Values(PartCase{"OnePixelInTheMiddle", {160, 100, 1, 1}, 1000, 700},
                                           PartCase{"TheTopLeftPixel", {0, 0, 1, 1}, 1000, 700},
                                           PartCase{"TheBottomRightPixel", {319, 199, 1, 1}, 933, 700},
                                           PartCase{"ACellOfTheBoard", {86, 86, 4, 4}, 1280, 1024},
                                           PartCase{"ARowBand", {0, 50, 320, 7}, 700, 525},
                                           PartCase{"AtExactMultiples", {10, 10, 5, 5}, 960, 720},
                                           PartCase{"TheWholePicture", {0, 0, 320, 200}, 1000, 700}),
                         CaseName());

}  // namespace
}  // namespace tolvar::testing
