#include "tolvar-data/contact_sheet.h"

#include <stdexcept>

#include "tolvar-data/art/lettering.h"
#include "tolvar-data/shown_screens.h"

namespace tolvar::datatool {

namespace {

constexpr std::uint8_t kGround[3] = {28, 28, 32};
constexpr std::uint8_t kCaptionInk[3] = {200, 200, 190};
constexpr int kCaptionTop = 2;  // from the top of the name's band

void Put(RgbImage& image, int x, int y, const std::uint8_t* rgb)
{
  const auto at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width) + static_cast<std::size_t>(x)) * 3;
  std::copy(rgb, rgb + 3, image.Pixels.begin() + static_cast<std::ptrdiff_t>(at));
}

void DrawCaption(RgbImage& sheet, int x, int y, std::string_view text)
{
  art::Canvas canvas(kContactSheetTileWidth, kContactSheetCaption);
  art::DrawLettering(canvas, 0, kCaptionTop, text, 1);
  for (int cy = 0; cy < canvas.Height(); ++cy) {
    for (int cx = 0; cx < canvas.Width(); ++cx) {
      if (canvas.At(cx, cy) != 0) Put(sheet, x + cx, y + cy, kCaptionInk);
    }
  }
}

}  // namespace

RgbImage MakeContactSheet(const DataFileImage& image)
{
  const std::vector<ShownScreen> screens = ShownScreens(image);
  if (static_cast<int>(screens.size()) != kContactSheetTiles) throw std::logic_error("the contact sheet's tiles");
  RgbImage sheet;
  sheet.Width = kContactSheetWidth;
  sheet.Height = kContactSheetHeight;
  sheet.Pixels.resize(static_cast<std::size_t>(sheet.Width) * static_cast<std::size_t>(sheet.Height) * 3);
  for (int y = 0; y < sheet.Height; ++y) {
    for (int x = 0; x < sheet.Width; ++x) Put(sheet, x, y, kGround);
  }
  for (int i = 0; i < kContactSheetTiles; ++i) {
    const TilePlace place = ContactSheetTile(i);
    DrawCaption(sheet, place.X, place.Y - kContactSheetCaption, screens[static_cast<std::size_t>(i)].Caption);
    const RgbImage tile = ToRgb(screens[static_cast<std::size_t>(i)]);
    for (int y = 0; y < tile.Height; ++y) {
      for (int x = 0; x < tile.Width; ++x) {
        Put(sheet, place.X + x, place.Y + y,
            &tile.Pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(tile.Width) +
                          static_cast<std::size_t>(x)) *
                         3]);
      }
    }
  }
  return sheet;
}

}  // namespace tolvar::datatool
