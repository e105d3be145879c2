// PNG files of the pictures in imaging/images.h, through libpng.
#pragma once

#include <filesystem>
#include <string>

#include "imaging/images.h"

namespace tolvar {

// Each returns an empty string on success, else a one-line reason.
std::string WriteRgbPng(const std::filesystem::path& path, const RgbImage& image);
std::string WriteIndexedPng(const std::filesystem::path& path, const IndexedImage& image);
// Reads a palette image of 1, 2, 4 or 8 bits a pixel as one index a
// pixel, with its palette however short; any other kind is refused with a
// reason.
std::string ReadIndexedPng(const std::filesystem::path& path, IndexedImage& image);
std::string ReadRgbPng(const std::filesystem::path& path, RgbImage& image);

}  // namespace tolvar
