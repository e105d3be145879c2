// Only what changed is scaled: the rectangles of changed screen pixels,
// scaled into the output pixels that show them, give exactly the picture
// that scaling the whole new screen gives, in every scaling mode.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "host/common/crisp_scaling.h"
#include "host/common/display_layout.h"
#include "host/common/screen_changes.h"

namespace tolvar::testing {
namespace {

// Screens are stored row after row without gaps, so pixel (x, y) is element y * kWidth + x in
// every test here.
constexpr int kWidth = 320;
constexpr int kHeight = 200;

using Screen = std::vector<std::uint8_t>;

// The state starts from a fixed value, so each run draws the same screens and a failing step can
// be repeated. One instance serves all the outputs in turn, so adding or reordering outputs
// changes what the later ones draw.
struct Random {
  std::uint32_t State = 2024;
  int Below(int n)
  {
    State = State * 1664525u + 1013904223u;
    // The lowest bits of such a generator repeat after a few draws, so they are shifted out before
    // the remainder is taken. The result is 0 to n - 1, and n must be above zero.
    return static_cast<int>((State >> 8) % static_cast<std::uint32_t>(n));
  }
};

Screen RandomScreen(Random& random)
{
  Screen screen(kWidth * kHeight);
  for (std::uint8_t& pixel : screen) pixel = static_cast<std::uint8_t>(random.Below(256));
  return screen;
}

// What a step does: a few 4 × 4 cells anywhere take other colours.
void ChangeCells(Screen& screen, Random& random, int cells)
{
  for (int i = 0; i < cells; ++i) {
    // Starts are multiples of 4 within the screen: the largest x is 79 * 4 = 316, so the cell ends
    // in column 319 and never runs into the next row.
    const int x = random.Below(kWidth / 4) * 4;
    const int y = random.Below(kHeight / 4) * 4;
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) {
        // Each pixel gets its own draw, which may be the colour it had, so a cell can have
        // unchanged pixels, even at its edges. Two cells may also fall on the same place.
        screen[static_cast<std::size_t>((y + r) * kWidth + x + c)] = static_cast<std::uint8_t>(random.Below(256));
      }
    }
  }
}

std::vector<std::uint32_t> Colours(const Screen& screen)
{
  std::vector<std::uint32_t> argb(screen.size());
  // The lowest byte is 3 times the index modulo 256, which differs for all 256 indices, so two
  // different screen pixels never turn into the same colour. For large indices the product carries
  // into the top byte, but the alpha is already all ones there.
  for (std::size_t i = 0; i < screen.size(); ++i) argb[i] = 0xFF000000u | (screen[i] * 0x010203u);
  return argb;
}

std::vector<std::uint32_t> ScaledWhole(const Screen& screen, const DisplayLayout& layout)
{
  // This is the reference picture: scaled in one go, without the changed rectangles or the
  // CrispScaler that the test exercises.
  const std::vector<std::uint32_t> argb = Colours(screen);
  std::vector<std::uint32_t> out(static_cast<std::size_t>(layout.Width * layout.Height));
  ScaleCrisp(ArgbPicture{kWidth, kHeight, argb}, layout.ScaleX, layout.ScaleY, out.data(), layout.Width, layout.Height,
             layout.Width);
  return out;
}

struct Output {
  int Width;
  int Height;
  ScalingMode Mode;
};

TEST(PartialDrawing, TheChangedRectanglesGiveTheWholeNewPictureInEveryMode)
{
  const Output outputs[] = {{960, 720, ScalingMode::Crisp},    {1366, 768, ScalingMode::Crisp},
                            {333, 1000, ScalingMode::Crisp},   {1280, 960, ScalingMode::Integer},
                            {1000, 700, ScalingMode::Integer}, {1500, 700, ScalingMode::Stretch},
                            {321, 241, ScalingMode::Stretch}};
  Random random;
  for (const Output& output : outputs) {
    const DisplayLayout layout = LayoutForOutput(output.Width, output.Height, output.Mode);
    SCOPED_TRACE(std::to_string(layout.Width) + "x" + std::to_string(layout.Height));
    const CrispScaler scaler(kWidth, kHeight, layout.ScaleX, layout.ScaleY, layout.Width, layout.Height);
    Screen screen = RandomScreen(random);
    // Only this first picture is scaled whole. From here on it is patched, so a pixel that one
    // step leaves stale is still wrong when the steps after it compare.
    std::vector<std::uint32_t> shown = ScaledWhole(screen, layout);
    for (int step = 0; step < 20; ++step) {
      Screen next = screen;
      // One to five cells change, in turn.
      ChangeCells(next, random, 1 + step % 5);
      const std::vector<PixelRect> changed = ChangedRects(screen, next);
      ASSERT_FALSE(changed.empty());
      const std::vector<std::uint32_t> argb = Colours(next);
      std::size_t scaledPixels = 0;
      for (const PixelRect& rect : changed) {
        const PixelRect area = scaler.OutputOf(rect);
        // The source is the whole new screen, not a cut-out of the rectangle, because an output
        // pixel at the edge of the area may also sample a source pixel outside it.
        scaler.Scale(ArgbPicture{kWidth, kHeight, argb}, shown.data(), layout.Width, area);
        // Overlapping areas are counted twice, so the sum is never less than the output pixels
        // really touched.
        scaledPixels += static_cast<std::size_t>(area.Width) * static_cast<std::size_t>(area.Height);
      }
      // An assertion that stops the test, since the next step builds on this picture and would
      // only fail again.
      ASSERT_EQ(shown, ScaledWhole(next, layout)) << "step " << step;
      // A few cells are a small part of the picture.
      EXPECT_LT(scaledPixels, shown.size() / 2);
      screen = next;
    }
  }
}

TEST(ScreenChanges, NoneBetweenEqualScreens)
{
  Random random;
  const Screen screen = RandomScreen(random);
  EXPECT_TRUE(ChangedRects(screen, screen).empty());
}

TEST(ScreenChanges, OnePixelIsOneRectangleOfOnePixel)
{
  Screen before(kWidth * kHeight, 7);
  Screen after = before;
  after[static_cast<std::size_t>(123 * kWidth + 45)] = 8;
  EXPECT_EQ(ChangedRects(before, after), (std::vector<PixelRect>{{45, 123, 1, 1}}));
}

TEST(ScreenChanges, NeighbouringRowsMakeOneBandAndDistantOnesTheirOwn)
{
  Screen before(kWidth * kHeight, 0);
  Screen after = before;
  // A cell at (10, 20), one right below it further along, and one far down.
  for (int r = 0; r < 4; ++r) {
    after[static_cast<std::size_t>((20 + r) * kWidth + 10)] = 1;
    // The lower cell slants: it changes column 30 in row 24 and column 33 in row 27.
    after[static_cast<std::size_t>((24 + r) * kWidth + 30 + r)] = 1;
    after[static_cast<std::size_t>((150 + r) * kWidth + 300)] = 1;
  }
  // Rows 20 to 27 are one unbroken run, so both upper cells share a band. It reaches from column
  // 10 to column 33, which is 24 wide and 8 high.
  EXPECT_EQ(ChangedRects(before, after), (std::vector<PixelRect>{{10, 20, 24, 8}, {300, 150, 1, 4}}));
}

TEST(ScreenChanges, ManyBandsBecomeTheOneRectangleAroundThem)
{
  Screen before(kWidth * kHeight, 0);
  Screen after = before;
  // The loop includes the limit, so it makes one band more than may stay separate. The bands lie
  // 20 rows apart, and the last row, 20 * kMostChangedBands, must stay below kHeight or the write
  // leaves the screen.
  for (int band = 0; band <= kMostChangedBands; ++band) {
    after[static_cast<std::size_t>((band * 20) * kWidth + 5 + band)] = 1;
  }
  EXPECT_EQ(ChangedRects(before, after),
            (std::vector<PixelRect>{{5, 0, kMostChangedBands + 1, kMostChangedBands * 20 + 1}}));
}

TEST(CrispScalerArea, CoversTheOutputPixelsThatSampleTheSourceRectangle)
{
  const DisplayLayout layout = LayoutForOutput(1366, 768, ScalingMode::Crisp);
  const CrispScaler scaler(kWidth, kHeight, layout.ScaleX, layout.ScaleY, layout.Width, layout.Height);
  const std::vector<AxisSample> columns = SampleAxis(kWidth, layout.ScaleX, layout.Width);
  const PixelRect area = scaler.OutputOf({100, 50, 8, 4});
  for (int x = 0; x < layout.Width; ++x) {
    const AxisSample& sample = columns[static_cast<std::size_t>(x)];
    // The source rectangle covers columns 100 to 107. An output column reads from it when its pair
    // of samples, First to Second, touches that range, even if only one of the two does.
    const bool reads = sample.Second >= 100 && sample.First <= 107;
    // Checked both ways: a column missing from the area would stay stale, and one too many would
    // be scaled for nothing.
    EXPECT_EQ(reads, x >= area.X && x < area.X + area.Width) << "column " << x;
  }
  EXPECT_TRUE(scaler.OutputOf({}).Empty());
}

}  // namespace
}  // namespace tolvar::testing
