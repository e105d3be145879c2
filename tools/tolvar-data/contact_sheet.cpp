/*
 * Lays out a data file's screens as captioned tiles in one RGB image. ContactSheetScreens lists
 * the file's own screens, then relabels a copy for each language and adds the screens whose
 * lettering that changes. MakeContactSheet needs the whole list first, since its length sets the
 * image's height; then it paints the ground, and each caption and tile over it.
 */
#include "tolvar-data/contact_sheet.h"

#include <memory>
#include <stdexcept>

#include "datafile/layout.h"
#include "tolvar-data/art/lettering.h"
#include "tolvar-data/relabelling.h"

namespace tolvar::datatool {

namespace {

constexpr std::uint8_t kGround[3] = {28, 28, 32};
constexpr std::uint8_t kCaptionInk[3] = {200, 200, 190};
constexpr int kCaptionTop = 2;  // from the top of the name's band

void Put(RgbImage& image, int x, int y, const std::uint8_t* rgb)
{
  // Rows follow each other with three bytes a pixel: in a sheet 992 wide, (2, 1) starts at byte
  // (992 + 2) * 3 = 2982. The caller keeps x and y inside the image.
  const auto at =
      (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.Width) + static_cast<std::size_t>(x)) * 3;
  std::copy(rgb, rgb + 3, image.Pixels.begin() + static_cast<std::ptrdiff_t>(at));
}

void DrawCaption(RgbImage& sheet, int x, int y, std::string_view text)
{
  // One tile wide and one band high, so no caption can reach into a neighbouring tile.
  art::Canvas canvas(kContactSheetTileWidth, kContactSheetCaption);
  art::DrawLettering(canvas, 0, kCaptionTop, text, 1);
  for (int cy = 0; cy < canvas.Height(); ++cy) {
    for (int cx = 0; cx < canvas.Width(); ++cx) {
      if (canvas.At(cx, cy) != 0) Put(sheet, x + cx, y + cy, kCaptionInk);
    }
  }
}

// Whether screen i of ShownScreens shows lettering that `b` has otherwise
// than `a`: levels 2 to 15 show the game screen's as level 1 does, and a
// box's screen adds its box to the level's.
bool LetteredOtherwise(std::size_t i, const DataFileImage& a, const DataFileImage& b,
                       const std::vector<ShownScreen>& shownA, const std::vector<ShownScreen>& shownB)
{
  if (i > kFirstLevelScreen && i < kFirstLevelScreen + static_cast<std::size_t>(kLevelCount)) return false;
  if (i < kFirstLevelScreen + static_cast<std::size_t>(kLevelCount)) return shownA[i].Pixels != shownB[i].Pixels;
  // Only the box is compared, and on the Sheet: its screen also shows a level, whose changed
  // lettering would count as the box's.
  const SheetRect& box = kShownBoxes[i - kFirstLevelScreen - static_cast<std::size_t>(kLevelCount)].Box;
  for (int y = box.Y1; y <= box.Y2; ++y) {
    for (int x = box.X1; x <= box.X2; ++x) {
      const auto at = static_cast<std::size_t>(y * kScreenWidth + x);
      if (a.Sheet[at] != b.Sheet[at]) return true;
    }
  }
  return false;
}

}  // namespace

std::vector<ShownScreen> ContactSheetScreens(const DataFileImage& image)
{
  std::vector<ShownScreen> screens = ShownScreens(image);
  if (static_cast<int>(screens.size()) != kContactSheetOwnScreens) throw std::logic_error("the contact sheet's tiles");
  for (const art::Language language : art::kLanguages) {
    // A fresh copy for each language, so that each relabelling starts from the file's own pictures
    // and `image` stays as it is.
    const auto relabelled = std::make_unique<DataFileImage>(image);
    RelabelImage(*relabelled, language);
    const std::vector<ShownScreen> other = ShownScreens(*relabelled);
    for (std::size_t i = 0; i < other.size(); ++i) {
      // Added screens go behind the file's own, so screens[i] is still the file's screen i here. A
      // language that changes nothing adds no tile.
      if (!LetteredOtherwise(i, image, *relabelled, screens, other)) continue;
      ShownScreen shown = other[i];
      shown.Caption += " (" + std::string(art::LanguageName(language)) + ")";
      screens.push_back(std::move(shown));
    }
  }
  return screens;
}

RgbImage MakeContactSheet(const DataFileImage& image)
{
  const std::vector<ShownScreen> screens = ContactSheetScreens(image);
  const int tiles = static_cast<int>(screens.size());
  RgbImage sheet;
  sheet.Width = kContactSheetWidth;
  // 22 tiles take 8 rows, so the height is 8 + 8 * (12 + 200 + 8) = 1768.
  sheet.Height = ContactSheetHeight(tiles);
  sheet.Pixels.resize(static_cast<std::size_t>(sheet.Width) * static_cast<std::size_t>(sheet.Height) * 3);
  for (int y = 0; y < sheet.Height; ++y) {
    for (int x = 0; x < sheet.Width; ++x) Put(sheet, x, y, kGround);
  }
  for (int i = 0; i < tiles; ++i) {
    const TilePlace place = ContactSheetTile(i);
    // The place is the picture's corner, with the caption's band above it: tile 4 lies at (336,
    // 240) and its caption starts at y 228.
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
