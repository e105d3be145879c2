// PNG pictures through libpng: RGB for what a display shows, indexed with
// a palette for the data file's pictures.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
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
  std::vector<std::uint8_t> Pixels;                 // one index a pixel
  std::vector<std::array<std::uint8_t, 3>> Colours;  // 8-bit RGB, up to 256
};

// Each returns an empty string on success, else a one-line reason.
std::string WriteRgbPng(const std::filesystem::path& path, const RgbImage& image);
std::string WriteIndexedPng(const std::filesystem::path& path, const IndexedImage& image);
// Reads a palette image of 1, 2, 4 or 8 bits a pixel as one index a
// pixel, with its palette however short; any other kind is refused with a
// reason.
std::string ReadIndexedPng(const std::filesystem::path& path, IndexedImage& image);
std::string ReadRgbPng(const std::filesystem::path& path, RgbImage& image);

}  // namespace tolvar
