/*
 * Computes, pixel by pixel, the picture a test expects on the window from the undimmed one and a
 * laid-out line.
 */
#include "dimmed_picture.h"

#include <cstddef>
#include <cstdint>

namespace tolvar::testing {

RgbImage DimmedWithLine(const RgbImage& picture, const HostLine& line)
{
  RgbImage dimmed = picture;
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      const bool inBand = y >= line.Band.Y && y < line.Band.Y + line.Band.Height;
      for (int c = 0; c < 3; ++c) {
        std::uint8_t& value = dimmed.Pixels[static_cast<std::size_t>((y * picture.Width + x) * 3 + c)];
        value = static_cast<std::uint8_t>(value >> 1);
        // Starts from the halved value: 200 is 100 by now and becomes 25, unless ink replaces it.
        if (inBand) value = line.InkAt(x, y) ? static_cast<std::uint8_t>(kHostInk & 0xFF) : value >> 2;
      }
    }
  }
  return dimmed;
}

}  // namespace tolvar::testing
