// Pictures in memory: RGB for what a display shows, indexed with a palette
// for the data file's pictures. Plain data, so that code without libpng
// (the web page) can make them too.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace tolvar {

struct RgbImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // 3 bytes a pixel, row by row
};

struct IndexedImage {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;                  // one index a pixel
  std::vector<std::array<std::uint8_t, 3>> Colours;  // 8-bit RGB, up to 256
};

}  // namespace tolvar
