/*
 * Converts between a data file's flat bytes and its struct of regions. One template walks the
 * regions and hands each one's offset, address and size to a visitor. Both directions pass a
 * visitor that is a single memcpy, so writing and reading cannot disagree about where a region
 * lies.
 */
#include "tolvar-data/data_file_image.h"

#include <cstring>
#include <stdexcept>

namespace tolvar::datatool {

namespace {

// Visits every region with its offset, for either direction of copying.
template <class Image, class Visit>
void ForEachRegion(Image& image, Visit visit)
{
  const auto record = [&](std::uint32_t offset, auto& r) {
    visit(offset, &r.Colours, sizeof r.Colours);
    visit(offset + kPaletteBytes, &r.Pixels, sizeof r.Pixels);
  };
  record(kMenuPictureRecordOffset, image.Menu);
  record(kGameScreenRecordOffset, image.GameScreen);
  visit(kSheetOffset, &image.Sheet, sizeof image.Sheet);
  visit(kFontOffset, &image.Font, sizeof image.Font);
  visit(BestScoreTableOffset, &image.BestScores, sizeof image.BestScores);
  record(InformationPictureOffset, image.Information);
  record(BestScorePictureOffset, image.BestScoreScreen);
  // Levels count from 1 in the file's layout but from 0 in the array: level 1 is Levels[0].
  for (int n = 1; n <= kLevelCount; ++n) record(LevelRecordOffset(n), image.Levels[static_cast<std::size_t>(n - 1)]);
}

}  // namespace

std::vector<std::uint8_t> ToBytes(const DataFileImage& image)
{
  // The vector starts zeroed, so a byte that no region covers is written as 0.
  std::vector<std::uint8_t> bytes(DataFileSize);
  ForEachRegion(image, [&](std::uint32_t offset, const void* region, std::size_t size) {
    std::memcpy(bytes.data() + offset, region, size);
  });
  return bytes;
}

std::unique_ptr<DataFileImage> FromBytes(std::span<const std::uint8_t> bytes)
{
  // The copies below check no bounds, so the length has to be right before the first one.
  if (bytes.size() != DataFileSize) throw std::invalid_argument("FromBytes: wrong length");
  auto image = std::make_unique<DataFileImage>();
  ForEachRegion(*image, [&](std::uint32_t offset, void* region, std::size_t size) {
    std::memcpy(region, bytes.data() + offset, size);
  });
  return image;
}

static_assert(sizeof(PictureRecord) == kPictureRecordBytes);
static_assert(sizeof(LevelRecord) == LevelRecordSize);

}  // namespace tolvar::datatool
