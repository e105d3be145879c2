/*
 * Turns a frame of screen bytes into packed three-byte pixels, and resizes such a picture by
 * nearest sampling. RenderDisplay has the colour table made once per picture, so each screen byte
 * costs one lookup; ScaleImage takes its sizes from the image it is given and so works on pictures
 * of other sizes too.
 */
#include "host/common/display_image.h"

#include "host/common/shown_picture.h"
#include "machine/video.h"

namespace tolvar {

RgbImage RenderDisplay(const DisplayFrame& frame)
{
  RgbImage image;
  image.Width = kScreenWidth;
  image.Height = kScreenHeight;
  image.Pixels.resize(static_cast<std::size_t>(kScreenBytes) * 3);
  const ColourTable colours = ShownColours(frame.Mode, frame.Dac, PixelOrder::ArgbWords);
  for (std::size_t i = 0; i < kScreenBytes; ++i) {
    const std::uint32_t colour = colours[frame.Screen[i]];
    // Each table word holds red in bits 16 to 23, green in 8 to 15 and blue lowest; the casts drop
    // what lies above.
    image.Pixels[3 * i] = static_cast<std::uint8_t>(colour >> 16);
    image.Pixels[3 * i + 1] = static_cast<std::uint8_t>(colour >> 8);
    image.Pixels[3 * i + 2] = static_cast<std::uint8_t>(colour);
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
    // Multiplied before dividing, as y / height alone would be 0. Rounding down keeps sy inside
    // the source: from 200 rows to 400, output rows 398 and 399 both read row 199.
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
