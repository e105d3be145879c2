#include "imaging/ico_file.h"

#include <stdexcept>

namespace tolvar {

namespace {

constexpr std::size_t kDirectoryBytes = 6;
constexpr std::size_t kEntryBytes = 16;
constexpr std::size_t kBitmapHeaderBytes = 40;
constexpr std::uint16_t kIconType = 1;
constexpr std::uint16_t kBitsPerPixel = 32;
constexpr std::size_t kBytesPerPixel = 4;
constexpr std::uint8_t kOpaque = 0xFF;

void Put16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// The transparency mask's rows are whole 32-bit words of one bit a pixel.
std::size_t MaskRowBytes(int width) { return (static_cast<std::size_t>(width) + 31) / 32 * 4; }

std::size_t BitmapBytes(const RgbImage& picture)
{
  const auto height = static_cast<std::size_t>(picture.Height);
  return kBitmapHeaderBytes + static_cast<std::size_t>(picture.Width) * height * kBytesPerPixel +
         MaskRowBytes(picture.Width) * height;
}

// A bitmap as an icon holds it: its header gives twice the height (the
// colours, then the mask), the rows run from the bottom up in blue, green,
// red, alpha, and the mask is all clear (every pixel shown).
void PutBitmap(std::vector<std::uint8_t>& out, const RgbImage& picture)
{
  const auto width = static_cast<std::size_t>(picture.Width);
  const auto height = static_cast<std::size_t>(picture.Height);
  Put32(out, kBitmapHeaderBytes);
  Put32(out, static_cast<std::uint32_t>(picture.Width));
  Put32(out, static_cast<std::uint32_t>(picture.Height * 2));
  Put16(out, 1);  // planes
  Put16(out, kBitsPerPixel);
  Put32(out, 0);  // uncompressed
  Put32(out, static_cast<std::uint32_t>(BitmapBytes(picture) - kBitmapHeaderBytes));
  for (int unused = 0; unused < 4; ++unused) Put32(out, 0);  // resolution, colours used and important
  for (std::size_t row = height; row-- > 0;) {
    for (std::size_t x = 0; x < width; ++x) {
      const std::uint8_t* rgb = &picture.Pixels[(row * width + x) * 3];
      out.insert(out.end(), {rgb[2], rgb[1], rgb[0], kOpaque});
    }
  }
  out.insert(out.end(), MaskRowBytes(picture.Width) * height, 0);
}

}  // namespace

std::vector<std::uint8_t> IcoFileBytes(std::span<const RgbImage> pictures)
{
  std::vector<std::uint8_t> out;
  Put16(out, 0);
  Put16(out, kIconType);
  Put16(out, static_cast<std::uint32_t>(pictures.size()));
  std::size_t offset = kDirectoryBytes + kEntryBytes * pictures.size();
  for (const RgbImage& picture : pictures) {
    if (picture.Width < 1 || picture.Width > kLargestIconSide || picture.Height < 1 ||
        picture.Height > kLargestIconSide ||
        picture.Pixels.size() !=
            static_cast<std::size_t>(picture.Width) * static_cast<std::size_t>(picture.Height) * 3) {
      throw std::invalid_argument("an icon's picture must be 1 to 256 pixels a side, 3 bytes a pixel");
    }
    // 256 is written as 0: the field is one byte.
    out.push_back(static_cast<std::uint8_t>(picture.Width % kLargestIconSide));
    out.push_back(static_cast<std::uint8_t>(picture.Height % kLargestIconSide));
    out.push_back(0);  // no palette
    out.push_back(0);
    Put16(out, 1);  // planes
    Put16(out, kBitsPerPixel);
    Put32(out, static_cast<std::uint32_t>(BitmapBytes(picture)));
    Put32(out, static_cast<std::uint32_t>(offset));
    offset += BitmapBytes(picture);
  }
  for (const RgbImage& picture : pictures) PutBitmap(out, picture);
  return out;
}

}  // namespace tolvar
