/*
 * Makes PNG files for tests in two ways and reads them back as indexed images. Ordinary images go
 * through libpng at a chosen bit depth, while the file with a false size is put together chunk by
 * chunk, since its header has to disagree with its data. Both writers throw std::runtime_error
 * when the file cannot be opened, and the reader throws the reason it is given.
 */
#include "datatool/png_writing.h"

#include <png.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/native_files.h"

namespace tolvar::testing {

void WritePalettePng(const std::filesystem::path& file, const IndexedImage& image, int bitDepth)
{
  std::FILE* out = OpenFileStream(file, "wb");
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
  // The rows hold one index a byte, and packing makes libpng squeeze them to the bit depth: at 2
  // bits, four indices share a byte.
  png_set_packing(png);
  std::vector<png_bytep> rows;
  for (int y = 0; y < image.Height; ++y) {
    // The rows point straight into image.Pixels, which must hold Width times Height indices; with
    // a width of 10, row 2 starts at index 20.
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

namespace {

std::uint32_t Crc32(const std::string& bytes)
{
  std::uint32_t crc = 0xFFFFFFFF;
  for (const char c : bytes) {
    crc ^= static_cast<std::uint8_t>(c);
    // Works from the lowest bit up: a set bit turns the mask into all ones and applies the
    // polynomial, a clear bit makes it zero and only shifts.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320U & (0U - (crc & 1U)));
  }
  return ~crc;
}

// PNG stores its integers with the highest byte first, so 768 becomes the bytes 0, 0, 3, 0.
std::string BigEndian(std::uint32_t value)
{
  return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
          static_cast<char>(value)};
}

std::string Chunk(const std::string& type, const std::string& data)
{
  // The length counts the data alone, but the checksum covers type and data. An empty IEND is
  // therefore 12 bytes long with a length of 0.
  return BigEndian(static_cast<std::uint32_t>(data.size())) + type + data + BigEndian(Crc32(type + data));
}

}  // namespace

void WriteHugeClaimingPng(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height)
{
  // The explicit count keeps the zero bytes, at which a plain string literal would be cut short.
  const std::string header = BigEndian(width) + BigEndian(height) + std::string("\x08\x03\x00\x00\x00", 5);
  // A zlib stream of a few bytes: far less than the header promises.
  const std::string data("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9);
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) +
                          Chunk("PLTE", std::string(6, '\0')) + Chunk("IDAT", data) + Chunk("IEND", "");
  std::FILE* out = OpenFileStream(file, "wb");
  if (out == nullptr) throw std::runtime_error("cannot write " + file.string());
  std::fwrite(png.data(), 1, png.size(), out);
  std::fclose(out);
}

}  // namespace tolvar::testing
