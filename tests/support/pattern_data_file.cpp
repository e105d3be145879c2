/*
 * Computes each byte of a test data file from its offset alone, so a test can ask PatternByte what
 * belongs at a place without keeping the file. Palettes and the best-score table get values within
 * their own limits, and the rest gets a mixed pattern.
 */
#include "support/pattern_data_file.h"

#include "datafile/layout.h"
#include "support/temp_dir.h"

namespace tolvar::testing {

namespace {

// Sets `inside` only when it returns true.
bool InPalette(std::uint32_t offset, std::uint32_t& inside)
{
  const std::uint32_t paletteStarts[] = {kMenuPictureRecordOffset, kGameScreenRecordOffset, InformationPictureOffset,
                                         BestScorePictureOffset};
  for (const std::uint32_t start : paletteStarts) {
    if (offset >= start && offset < start + kPaletteBytes) {
      inside = offset - start;
      return true;
    }
  }
  if (offset >= FirstLevelOffset && offset < DataFileSize) {
    const std::uint32_t within = (offset - FirstLevelOffset) % LevelRecordSize;
    if (within < kPaletteBytes) {
      // Adding the level's index, counted from 0, shifts the pattern from one level's palette to
      // the next.
      inside = within + (offset - FirstLevelOffset) / LevelRecordSize;
      return true;
    }
  }
  return false;
}

}  // namespace

std::uint8_t PatternByte(std::uint32_t offset)
{
  std::uint32_t inside = 0;
  // The remainder keeps the colour values within 0..63.
  if (InPalette(offset, inside)) return static_cast<std::uint8_t>((inside * 5 + offset / 7) % 64);
  if (offset >= BestScoreTableOffset && offset < BestScoreTableOffset + kBestScoreTableBytes) {
    const std::uint32_t entry = (offset - BestScoreTableOffset) / kBestScoreEntryBytes;
    const std::uint32_t field = (offset - BestScoreTableOffset) % kBestScoreEntryBytes;
    if (field == 0) return static_cast<std::uint8_t>(entry + 3);  // name length
    // Fills the whole name field, also past the name's length.
    if (field <= kNameCapacity) return static_cast<std::uint8_t>('A' + (entry + field) % 26);
    // Scores fall by 100 per entry, low byte first: entry 0 has 1000, stored as 0xE8 at field 26
    // and 0x03 after it.
    const std::uint16_t score = static_cast<std::uint16_t>(1000 - 100 * entry);
    return static_cast<std::uint8_t>(field == 26 ? score & 0xFF : score >> 8);
  }
  // Pictures and font: a pattern that differs by region and by position.
  return static_cast<std::uint8_t>((offset * 31u + offset / 320u * 7u + offset / 35968u * 101u) & 0xFF);
}

std::string PatternDataFile(std::uint32_t size)
{
  std::string bytes(size, '\0');
  for (std::uint32_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(PatternByte(i));
  return bytes;
}

void WritePatternDataFile(const std::filesystem::path& path, std::uint32_t size)
{
  WriteFileBytes(path, PatternDataFile(size));
}

}  // namespace tolvar::testing
