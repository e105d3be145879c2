/*
 * Compares two pictures row by row and gathers adjoining changed rows into bands, which come out
 * from top to bottom and never share a row. Both overloads run the same template and need spans of
 * at least a full screen, since sizes are not checked.
 */
#include "host/common/screen_changes.h"

#include <algorithm>
#include <cstring>

#include "machine/video.h"

namespace tolvar {

namespace {

template <typename Pixel>
std::vector<PixelRect> ChangedBands(std::span<const Pixel> before, std::span<const Pixel> after)
{
  std::vector<PixelRect> bands;
  int bandRight = 0;  // one past the band's rightmost change
  for (int y = 0; y < kScreenHeight; ++y) {
    const Pixel* old = before.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    const Pixel* now = after.data() + static_cast<std::ptrdiff_t>(y) * kScreenWidth;
    if (std::memcmp(old, now, kScreenWidth * sizeof(Pixel)) == 0) continue;
    // The memcmp found a difference, so both scans stop within the row without a bounds check.
    int left = 0;
    while (old[left] == now[left]) ++left;
    int right = kScreenWidth;
    while (old[right - 1] == now[right - 1]) --right;
    // Changes in columns 10 to 19 of row 5 and 15 to 29 of row 6 make one band {10, 5, 20, 2}.
    if (!bands.empty() && bands.back().Y + bands.back().Height == y) {
      PixelRect& band = bands.back();
      bandRight = std::max(bandRight, right);
      band.X = std::min(band.X, left);
      band.Width = bandRight - band.X;
      ++band.Height;
    } else {
      bands.push_back({left, y, right - left, 1});
      bandRight = right;
    }
  }
  if (static_cast<int>(bands.size()) <= kMostChangedBands) return bands;
  PixelRect all = bands.front();
  int allRight = all.X + all.Width;
  for (const PixelRect& band : bands) {
    all.X = std::min(all.X, band.X);
    allRight = std::max(allRight, band.X + band.Width);
  }
  all.Width = allRight - all.X;
  // The bands are in row order, so the last one holds the bottom edge.
  all.Height = bands.back().Y + bands.back().Height - all.Y;
  return {all};
}

}  // namespace

std::vector<PixelRect> ChangedRects(std::span<const std::uint8_t> before, std::span<const std::uint8_t> after)
{
  return ChangedBands(before, after);
}

std::vector<PixelRect> ChangedRects(std::span<const std::uint32_t> before, std::span<const std::uint32_t> after)
{
  return ChangedBands(before, after);
}

}  // namespace tolvar
