/*
 * Ties the names in an unpacked folder to places in a DataFileImage. The regions hold pointers
 * into the image they were made from, so writing through them changes that image, and they must
 * not outlive it. The list of file names is built from the same regions, which keeps the two in
 * step.
 */
#include "tolvar-data/unpacked_folder.h"

#include <cstdio>
#include <memory>

#include "machine/video.h"

namespace tolvar::datatool {

namespace {

PalettedRegion Screen(const char* name, PictureRecord& record)
{
  return {name, &record.Colours, record.Pixels.data(), kScreenWidth, kScreenHeight};
}

std::string LevelName(int n)
{
  char name[24];  // room for any int, which the compiler checks
  std::snprintf(name, sizeof name, "level-%02d", n);
  return name;
}

}  // namespace

std::vector<PalettedRegion> PalettedRegions(DataFileImage& image)
{
  std::vector<PalettedRegion> regions = {Screen("menu", image.Menu), Screen("game-screen", image.GameScreen),
                                         Screen("information", image.Information),
                                         Screen("best-scores", image.BestScoreScreen)};
  for (int n = 1; n <= kLevelCount; ++n) {
    LevelRecord& level = image.Levels[static_cast<std::size_t>(n - 1)];
    regions.push_back({LevelName(n), &level.Colours, level.Pixels.data(), kPlayfieldWidth, kPlayfieldHeight});
  }
  return regions;
}

std::vector<std::string> UnpackedFileNames()
{
  // Made only because PalettedRegions needs an image to point into; its contents are not read. It
  // goes when the function returns, which is why the names are copied out.
  const auto unused = std::make_unique<DataFileImage>();
  std::vector<std::string> names;
  for (const PalettedRegion& region : PalettedRegions(*unused)) names.push_back(region.Name + ".png");
  names.emplace_back(kSheetFile);
  names.emplace_back(kFontFile);
  names.emplace_back(kScoresFile);
  names.emplace_back(kRawBytesFile);
  return names;
}

}  // namespace tolvar::datatool
