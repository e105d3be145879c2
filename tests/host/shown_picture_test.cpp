// The picture the window and the page show: the colour registers as 32-bit
// colours in either order, and the rectangles each new frame changed. A
// host that copies only those rectangles from one frame to the next must
// end up with the whole new picture, whatever the frames changed: screen
// bytes, colour registers, the mode, the dimming.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "host/common/screen_changes.h"
#include "host/common/shown_picture.h"
#include "machine/video.h"

namespace tolvar::testing {
namespace {

using Screen = std::array<std::uint8_t, kScreenBytes>;

struct Random {
  std::uint32_t State = 77;
  int Below(int n)
  {
    State = State * 1664525u + 1013904223u;
    return static_cast<int>((State >> 8) % static_cast<std::uint32_t>(n));
  }
};

DisplayFrame Graphics(const Screen& screen, const Palette& dac) { return {VideoMode::Graphics320x200, screen, dac}; }

std::uint8_t& At(Screen& screen, int x, int y) { return screen[static_cast<std::size_t>(y * kScreenWidth + x)]; }

std::uint32_t PixelAt(const ShownPicture& picture, int x, int y)
{
  return picture.Pixels().Pixels[static_cast<std::size_t>(y * kScreenWidth + x)];
}

TEST(ShownColours, WidenEverySixBitValueInEitherOrder)
{
  // Register n: red n, green 63 - n, blue n / 2, for all 64 values.
  Palette dac{};
  for (int n = 0; n < 64; ++n) {
    dac[static_cast<std::size_t>(3 * n)] = static_cast<std::uint8_t>(n);
    dac[static_cast<std::size_t>(3 * n + 1)] = static_cast<std::uint8_t>(63 - n);
    dac[static_cast<std::size_t>(3 * n + 2)] = static_cast<std::uint8_t>(n / 2);
  }
  const ColourTable argb = ShownColours(VideoMode::Graphics320x200, dac, PixelOrder::ArgbWords);
  const ColourTable rgba = ShownColours(VideoMode::Graphics320x200, dac, PixelOrder::RgbaBytes);
  const ColourTable dimmed = ShownColours(VideoMode::Graphics320x200, dac, PixelOrder::ArgbWords, true);
  const auto widened = [](int v) { return static_cast<std::uint32_t>((v << 2) | (v >> 4)); };
  for (int n = 0; n < 64; ++n) {
    const std::uint32_t r = widened(n);
    const std::uint32_t g = widened(63 - n);
    const std::uint32_t b = widened(n / 2);
    EXPECT_EQ(argb[static_cast<std::size_t>(n)], 0xFF000000u | r << 16 | g << 8 | b) << n;
    EXPECT_EQ(rgba[static_cast<std::size_t>(n)], 0xFF000000u | b << 16 | g << 8 | r) << n;
    EXPECT_EQ(dimmed[static_cast<std::size_t>(n)], 0xFF000000u | (r / 2) << 16 | (g / 2) << 8 | (b / 2)) << n;
  }
  EXPECT_EQ(argb[63], 0xFFFF0000u | widened(31));
  // The text mode shows black, whatever the registers hold.
  for (const std::uint32_t colour : ShownColours(VideoMode::Text80x25, dac, PixelOrder::RgbaBytes)) {
    EXPECT_EQ(colour, kOpaqueBlack);
  }
}

class ShownPictureTest : public ::testing::Test {
 protected:
  ShownPictureTest()
  {
    for (int i = 0; i < kColourRegisters; ++i) {
      dac_[static_cast<std::size_t>(3 * i)] = static_cast<std::uint8_t>(i % 64);
      dac_[static_cast<std::size_t>(3 * i + 1)] = static_cast<std::uint8_t>((i / 4) % 64);
      dac_[static_cast<std::size_t>(3 * i + 2)] = static_cast<std::uint8_t>(63 - i % 64);
    }
    // Register 0 black, as the game's backgrounds are.
    dac_[0] = dac_[1] = dac_[2] = 0;
  }

  Screen screen_{};
  Palette dac_{};
  ShownPicture picture_{PixelOrder::ArgbWords};
};

TEST_F(ShownPictureTest, ACellOfAStepIsTheOneRectangleChanged)
{
  for (int y = 0; y < kScreenHeight; ++y) At(screen_, 7, y) = 5;
  picture_.Show(Graphics(screen_, dac_));
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) At(screen_, 86 + c, 90 + r) = 9;
  }
  EXPECT_EQ(picture_.Show(Graphics(screen_, dac_)), (std::vector<PixelRect>{{86, 90, 4, 4}}));
  EXPECT_EQ(PixelAt(picture_, 87, 91), ShownColours(VideoMode::Graphics320x200, dac_, PixelOrder::ArgbWords)[9]);
  // The same frame again changes nothing.
  EXPECT_TRUE(picture_.Show(Graphics(screen_, dac_)).empty());
}

TEST_F(ShownPictureTest, ARegisterChangesOnlyThePixelsThatShowIt)
{
  At(screen_, 10, 20) = 3;
  At(screen_, 200, 150) = 4;
  picture_.Show(Graphics(screen_, dac_));
  Palette next = dac_;
  next[3 * 4] = 1;
  EXPECT_EQ(picture_.Show(Graphics(screen_, next)), (std::vector<PixelRect>{{200, 150, 1, 1}}));
  // A register no pixel shows changes nothing on the screen.
  Palette unused = next;
  unused[3 * 200 + 1] = 17;
  EXPECT_TRUE(picture_.Show(Graphics(screen_, unused)).empty());
  EXPECT_EQ(picture_.Frame().Dac, unused);
}

TEST_F(ShownPictureTest, TheTextModeShowsBlackAndKeepsTheFrame)
{
  At(screen_, 1, 1) = 3;
  picture_.Show(Graphics(screen_, dac_));
  EXPECT_TRUE(picture_.Graphics());
  EXPECT_EQ(picture_.Show({VideoMode::Text80x25, screen_, dac_}), (std::vector<PixelRect>{{1, 1, 1, 1}}));
  EXPECT_FALSE(picture_.Graphics());
  EXPECT_EQ(picture_.OnlyColour(), kOpaqueBlack);
  EXPECT_EQ(picture_.Frame().Screen[kScreenWidth + 1], 3);
}

TEST_F(ShownPictureTest, DimmedHalvesTheColoursButNotTheFrame)
{
  At(screen_, 100, 100) = 63;  // red 63, green 15, blue 0
  picture_.Show(Graphics(screen_, dac_));
  EXPECT_EQ(PixelAt(picture_, 100, 100), 0xFFFF3C00u);
  EXPECT_EQ(picture_.SetDimmed(true), (std::vector<PixelRect>{{100, 100, 1, 1}}));
  EXPECT_EQ(PixelAt(picture_, 100, 100), 0xFF7F1E00u);
  EXPECT_TRUE(picture_.SetDimmed(true).empty());
  EXPECT_EQ(picture_.Frame().Dac, dac_);
  // Frames that come while dimmed are dimmed too.
  At(screen_, 0, 0) = 63;
  picture_.Show(Graphics(screen_, dac_));
  EXPECT_EQ(PixelAt(picture_, 0, 0), 0xFF7F1E00u);
  picture_.SetDimmed(false);
  EXPECT_EQ(PixelAt(picture_, 0, 0), 0xFFFF3C00u);
}

TEST_F(ShownPictureTest, TheLineLiesOverTheDimmedPictureInItsBandAndGoesWithTheDimming)
{
  screen_.fill(63);  // red 63, green 15, blue 0
  picture_.Show(Graphics(screen_, dac_));
  const std::uint32_t dimmed = 0xFF7F1E00u;
  const std::vector<PixelRect> changed = picture_.SetDimmed(true, "I");
  ASSERT_FALSE(changed.empty());
  const HostLine line = LayOutHostLine("I");
  // A band across the middle, 16 rows high.
  EXPECT_EQ(line.Band, (PixelRect{0, 92, kScreenWidth, 16}));
  int ink = 0;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::uint32_t pixel = PixelAt(picture_, x, y);
      const bool inBand = y >= 92 && y < 108;
      if (!inBand) {
        ASSERT_EQ(pixel, dimmed) << x << ", " << y;
      } else if (line.InkAt(x, y)) {
        ASSERT_EQ(pixel, kHostInk) << x << ", " << y;
        ++ink;
      } else {
        ASSERT_EQ(pixel, 0xFF1F0700u) << x << ", " << y;  // a quarter of the dimmed colour
      }
    }
  }
  // The I: three, five ones, three; in the middle of the line's rows.
  EXPECT_EQ(ink, 11);
  EXPECT_EQ(PixelAt(picture_, 159, 96), kHostInk);
  EXPECT_EQ(PixelAt(picture_, 158, 97), 0xFF1F0700u);
  // A step under the band keeps the line over it.
  At(screen_, 159, 96) = 0;
  picture_.Show(Graphics(screen_, dac_));
  EXPECT_EQ(PixelAt(picture_, 159, 96), kHostInk);
  // The same line again changes nothing; another line, or none, does.
  EXPECT_TRUE(picture_.SetDimmed(true, "I").empty());
  EXPECT_FALSE(picture_.SetDimmed(true, "L").empty());
  EXPECT_FALSE(picture_.SetDimmed(true).empty());
  EXPECT_EQ(PixelAt(picture_, 159, 96), 0xFF000000u);
  picture_.SetDimmed(true, "I");
  EXPECT_FALSE(picture_.SetDimmed(false, "I").empty());
  EXPECT_EQ(PixelAt(picture_, 159, 96), 0xFF000000u);
  EXPECT_EQ(PixelAt(picture_, 158, 97), 0xFFFF3C00u);
  // The frame, for a screenshot, never holds the line.
  EXPECT_EQ(picture_.Frame().Screen[96 * kScreenWidth + 158], 63);
}

TEST_F(ShownPictureTest, TheSameLineMovedToTheBottomLeavesTheMiddleAndLiesThere)
{
  screen_.fill(63);  // red 63, green 15, blue 0
  picture_.Show(Graphics(screen_, dac_));
  picture_.SetDimmed(true, "I");
  EXPECT_EQ(PixelAt(picture_, 159, 96), kHostInk);
  EXPECT_FALSE(picture_.SetDimmed(true, "I", HostLinePlace::Bottom).empty());
  // The middle as the dimmed picture, the I's stem in the bottom band's rows.
  EXPECT_EQ(PixelAt(picture_, 159, 96), 0xFF7F1E00u);
  EXPECT_EQ(PixelAt(picture_, 159, 188), kHostInk);
  EXPECT_EQ(PixelAt(picture_, 0, 184), 0xFF1F0700u) << "the band, at a quarter";
  EXPECT_EQ(PixelAt(picture_, 0, 183), 0xFF7F1E00u) << "above the band";
  EXPECT_TRUE(picture_.SetDimmed(true, "I", HostLinePlace::Bottom).empty());
}

TEST_F(ShownPictureTest, TheTextModeShowsNoLine)
{
  picture_.Show({VideoMode::Text80x25, screen_, dac_});
  picture_.SetDimmed(true, kGoOnLine);
  EXPECT_EQ(picture_.OnlyColour(), kOpaqueBlack);
}

TEST_F(ShownPictureTest, OnlyColourSaysWhenEveryPixelIsTheSame)
{
  EXPECT_EQ(picture_.OnlyColour(), kOpaqueBlack);
  screen_.fill(2);
  picture_.Show(Graphics(screen_, dac_));
  EXPECT_EQ(picture_.OnlyColour(), ShownColours(VideoMode::Graphics320x200, dac_, PixelOrder::ArgbWords)[2]);
  At(screen_, 319, 199) = 3;
  picture_.Show(Graphics(screen_, dac_));
  EXPECT_EQ(picture_.OnlyColour(), std::nullopt);
}

TEST_F(ShownPictureTest, TheChangedRectanglesAloneGiveEachNewPicture)
{
  Random random;
  for (std::uint8_t& pixel : screen_) pixel = static_cast<std::uint8_t>(random.Below(kColourRegisters));
  std::vector<std::uint32_t> copy(kScreenBytes, kOpaqueBlack);
  const auto follow = [&](const std::vector<PixelRect>& changed) {
    const std::span<const std::uint32_t> pixels = picture_.Pixels().Pixels;
    for (const PixelRect& rect : changed) {
      for (int y = rect.Y; y < rect.Y + rect.Height; ++y) {
        for (int x = rect.X; x < rect.X + rect.Width; ++x) {
          const std::size_t i = static_cast<std::size_t>(y * kScreenWidth + x);
          copy[i] = pixels[i];
        }
      }
    }
    return std::equal(copy.begin(), copy.end(), pixels.begin());
  };
  ASSERT_TRUE(follow(picture_.Show(Graphics(screen_, dac_))));
  for (int frame = 0; frame < 60; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    switch (frame % 4) {
      case 0:  // a step: a few cells
        for (int i = 0; i < 3; ++i) At(screen_, random.Below(kScreenWidth), random.Below(kScreenHeight)) = 0;
        break;
      case 1:  // a fade: every register a unit towards black
        for (std::uint8_t& value : dac_) value = value > 0 ? value - 1 : 0;
        break;
      case 2:  // one register
        dac_[static_cast<std::size_t>(random.Below(kPaletteBytes))] = static_cast<std::uint8_t>(random.Below(64));
        break;
      case 3:  // the standing still, or not, with the hosts' line or without
        ASSERT_TRUE(follow(picture_.SetDimmed(frame % 8 == 3, frame % 16 == 3 ? kGoOnLine : "")));
        break;
    }
    ASSERT_TRUE(follow(picture_.Show(Graphics(screen_, dac_))));
  }
}

TEST(ScreenChanges, ColoursChangeInTheSameBandsAsBytes)
{
  std::vector<std::uint8_t> before(kScreenBytes, 0);
  std::vector<std::uint8_t> after = before;
  for (int r = 0; r < 4; ++r) {
    after[static_cast<std::size_t>((20 + r) * kScreenWidth + 10)] = 1;
    after[static_cast<std::size_t>((24 + r) * kScreenWidth + 30 + r)] = 1;
    after[static_cast<std::size_t>((150 + r) * kScreenWidth + 300)] = 1;
  }
  const auto colours = [](const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint32_t> argb(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) argb[i] = 0xFF000000u | bytes[i];
    return argb;
  };
  EXPECT_EQ(ChangedRects(colours(before), colours(after)), ChangedRects(before, after));
  EXPECT_EQ(ChangedRects(colours(before), colours(after)), (std::vector<PixelRect>{{10, 20, 24, 8}, {300, 150, 1, 4}}));
}

}  // namespace
}  // namespace tolvar::testing
