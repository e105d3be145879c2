#include "datatool/png_writing.h"

#include <png.h>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace tolvar::testing {

void WritePalettePng(const std::filesystem::path& file, const IndexedImage& image, int bitDepth)
{
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) throw std::runtime_error("cannot write " + file.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
    throw std::runtime_error("libpng failed writing " + file.string());
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width), static_cast<png_uint_32>(image.Height), bitDepth,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> colours;
  for (const auto& c : image.Colours) colours.push_back({c[0], c[1], c[2]});
  png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
  png_write_info(png, info);
  png_set_packing(png);
  std::vector<png_bytep> rows;
  for (int y = 0; y < image.Height; ++y) {
    rows.push_back(const_cast<png_bytep>(image.Pixels.data() + static_cast<std::size_t>(y * image.Width)));
  }
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(out);
}

IndexedImage ReadPalettePng(const std::filesystem::path& file)
{
  IndexedImage image;
  if (const std::string reason = ReadIndexedPng(file, image); !reason.empty()) throw std::runtime_error(reason);
  return image;
}

}  // namespace tolvar::testing
