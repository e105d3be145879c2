// Writes indexed PNG files the way other paint programs may save them: of
// fewer bits a pixel, with a shorter palette.
#pragma once

#include <filesystem>

#include "imaging/png_file.h"

namespace tolvar::testing {

// `image` holds one index a pixel; `bitDepth` is 1, 2, 4 or 8.
void WritePalettePng(const std::filesystem::path& file, const IndexedImage& image, int bitDepth);

IndexedImage ReadPalettePng(const std::filesystem::path& file);

// A palette PNG whose header claims width × height pixels and whose image
// data is a few bytes: a reader that trusts the header takes the memory.
void WriteHugeClaimingPng(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height);

}  // namespace tolvar::testing
