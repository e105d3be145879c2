// The icon file of the Windows programs and installer: its directory and
// bitmaps laid out as Windows reads them, byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "imaging/ico_file.h"

namespace tolvar::testing {
namespace {

std::uint32_t Read16(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
  return static_cast<std::uint32_t>(bytes.at(at) | bytes.at(at + 1) << 8);
}

std::uint32_t Read32(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
  return Read16(bytes, at) | Read16(bytes, at + 2) << 16;
}

TEST(IcoFile, HoldsEachPictureAsABottomUpBitmapWithAClearMask)
{
  // Two pixels in a row, then two in a column: the second shows the order
  // of the rows.
  const std::vector<RgbImage> pictures = {{2, 1, {1, 2, 3, 4, 5, 6}}, {1, 2, {10, 20, 30, 40, 50, 60}}};
  const std::vector<std::uint8_t> bytes = IcoFileBytes(pictures);

  // The directory: reserved, type 1 (icon), two entries of 16 bytes.
  EXPECT_EQ(Read16(bytes, 0), 0u);
  EXPECT_EQ(Read16(bytes, 2), 1u);
  EXPECT_EQ(Read16(bytes, 4), 2u);
  // Each bitmap: a 40-byte header, 4 bytes a pixel, a mask row of 4 bytes
  // for each row.
  const std::uint32_t first = 40 + 2 * 4 + 4;
  const std::uint32_t second = 40 + 2 * 4 + 2 * 4;
  ASSERT_EQ(bytes.size(), 6u + 2 * 16 + first + second);
  EXPECT_EQ(bytes[6], 2);  // width
  EXPECT_EQ(bytes[7], 1);  // height
  EXPECT_EQ(Read16(bytes, 10), 1u);
  EXPECT_EQ(Read16(bytes, 12), 32u);
  EXPECT_EQ(Read32(bytes, 14), first);
  EXPECT_EQ(Read32(bytes, 18), 38u);
  EXPECT_EQ(bytes[22], 1);
  EXPECT_EQ(bytes[23], 2);
  EXPECT_EQ(Read32(bytes, 30), second);
  EXPECT_EQ(Read32(bytes, 34), 38 + first);

  // The first bitmap's header: its size, width, twice its height (colours
  // and mask), one plane, 32 bits, uncompressed, the bytes that follow.
  EXPECT_EQ(Read32(bytes, 38), 40u);
  EXPECT_EQ(Read32(bytes, 42), 2u);
  EXPECT_EQ(Read32(bytes, 46), 2u);
  EXPECT_EQ(Read16(bytes, 50), 1u);
  EXPECT_EQ(Read16(bytes, 52), 32u);
  EXPECT_EQ(Read32(bytes, 54), 0u);
  EXPECT_EQ(Read32(bytes, 58), first - 40);
  // Blue, green, red, opaque alpha; then the mask, clear.
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + 78, bytes.begin() + 78 + 12),
            (std::vector<std::uint8_t>{3, 2, 1, 0xFF, 6, 5, 4, 0xFF, 0, 0, 0, 0}));
  // The second's rows from the bottom up: (40, 50, 60) first.
  const std::size_t pixels = 38 + first + 40;
  EXPECT_EQ(Read32(bytes, 38 + first + 8), 4u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(pixels), bytes.end()),
            (std::vector<std::uint8_t>{60, 50, 40, 0xFF, 30, 20, 10, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(IcoFile, WritesTheLargestSideAsZeroAndRefusesLargerOrEmptyPictures)
{
  const RgbImage largest{256, 256, std::vector<std::uint8_t>(256 * 256 * 3, 7)};
  const std::vector<std::uint8_t> bytes = IcoFileBytes(std::vector<RgbImage>{largest});
  EXPECT_EQ(bytes[6], 0);
  EXPECT_EQ(bytes[7], 0);
  EXPECT_EQ(Read32(bytes, 6 + 16 + 8), 512u);  // the bitmap's height: colours and mask

  const RgbImage larger{257, 1, std::vector<std::uint8_t>(257 * 3)};
  EXPECT_THROW(IcoFileBytes(std::vector<RgbImage>{larger}), std::invalid_argument);
  EXPECT_THROW(IcoFileBytes(std::vector<RgbImage>{RgbImage{}}), std::invalid_argument);
  const RgbImage shortPixels{2, 2, std::vector<std::uint8_t>(5)};
  EXPECT_THROW(IcoFileBytes(std::vector<RgbImage>{shortPixels}), std::invalid_argument);
}

}  // namespace
}  // namespace tolvar::testing
