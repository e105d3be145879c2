#include "host/common/display_image.h"

#include "machine/video.h"

namespace tolvar {

RgbImage RenderDisplay(const DisplayFrame& frame)
{
  RgbImage image;
  image.Width = kScreenWidth;
  image.Height = kScreenHeight;
  image.Pixels.assign(static_cast<std::size_t>(kScreenBytes) * 3, 0);
  if (frame.Mode != VideoMode::Graphics320x200) return image;
  for (int i = 0; i < kScreenBytes; ++i) {
    const std::uint8_t index = frame.Screen[static_cast<std::size_t>(i)];
    for (int c = 0; c < 3; ++c) {
      image.Pixels[static_cast<std::size_t>(3 * i + c)] = WidenDacValue(frame.Dac[3 * index + c]);
    }
  }
  return image;
}

RgbImage ScaleImage(const RgbImage& image, int width, int height)
{
  RgbImage scaled;
  scaled.Width = width;
  scaled.Height = height;
  scaled.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
  for (int y = 0; y < height; ++y) {
    const int sy = y * image.Height / height;
    for (int x = 0; x < width; ++x) {
      const int sx = x * image.Width / width;
      for (int c = 0; c < 3; ++c) {
        scaled
            .Pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3 +
                    static_cast<std::size_t>(c)] =
            image.Pixels[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(image.Width) +
                          static_cast<std::size_t>(sx)) *
                             3 +
                         static_cast<std::size_t>(c)];
      }
    }
  }
  return scaled;
}

}  // namespace tolvar
