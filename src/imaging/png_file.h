// PNG files of the pictures in imaging/images.h, through libpng.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "imaging/images.h"

namespace tolvar {

// Each returns an empty string on success, else a one-line reason. The
// writers write the file whole (files/whole_file.h): beside, then renamed.
std::string WriteRgbPng(const std::filesystem::path& path, const RgbImage& image);
std::string WriteIndexedPng(const std::filesystem::path& path, const IndexedImage& image);
// Reads a palette image of 1, 2, 4 or 8 bits a pixel as one index a
// pixel, with its palette however short; any other kind is refused with a
// reason. With an expected size, an image of another size is refused from
// its header, before memory is taken for its pixels.
struct ImageSize {
  int Width = 0;
  int Height = 0;
};
std::string ReadIndexedPng(const std::filesystem::path& path, IndexedImage& image,
                           std::optional<ImageSize> expected = std::nullopt);
std::string ReadRgbPng(const std::filesystem::path& path, RgbImage& image);

}  // namespace tolvar
