// scores and check: what a data file holds, and what in it is odd.
#include <cstdio>
#include <memory>
#include <ostream>

#include "common/command_line.h"
#include "machine/dac.h"
#include "tolvar-data/best_score_text.h"
#include "tolvar-data/commands.h"
#include "tolvar-data/data_file_image.h"
#include "tolvar-data/file_io.h"
#include "tolvar-data/unpacked_folder.h"

namespace tolvar::datatool {

namespace {

// The DAC keeps six bits of each value.
constexpr int kHighestRegisterValue = kDacValueMask;
// Indexed by a colour value's position modulo 3, as a register's three values lie side by side.
constexpr const char* kChannelNames[] = {"red", "green", "blue"};
// A damaged palette can hold hundreds; the first few tell the story.
constexpr int kListedPerPalette = 8;

}  // namespace

void PrintBestScores(const std::filesystem::path& file, std::ostream& out)
{
  const std::unique_ptr<DataFileImage> image = FromBytes(ReadDataFileBytes(file));
  for (int rank = 1; rank <= kBestScoreEntries; ++rank) {
    const BestScoreEntry& entry = image->BestScores[static_cast<std::size_t>(rank - 1)];
    char start[24];
    // The score goes through uint16_t first, so that a stored value with its top bit set prints as
    // 32768 to 65535 and not as a negative number; five digits are then enough.
    std::snprintf(start, sizeof start, "%2d. %5u  ", rank,
                  static_cast<unsigned>(static_cast<std::uint16_t>(entry.Score)));
    out << start << NameAsText(VisibleName(entry)) << "\n";
  }
}

// False is returned for a wrong length alone. A file of the right length gives true however many
// oddities were listed, so a caller learns of those from the text.
bool CheckDataFile(const std::filesystem::path& file, std::ostream& out)
{
  std::uintmax_t length = 0;
  const std::vector<std::uint8_t> bytes = ReadFileOfLength(file, DataFileSize, length);
  // Tested before FromBytes, so that only bytes of the full length are taken apart.
  if (length != DataFileSize) {
    out << file.string() << ": " << WithThousands(length) << " bytes, expected " << WithThousands(DataFileSize)
        << ": the game refuses it\n";
    return false;
  }
  out << file.string() << ": " << WithThousands(length) << " bytes, the right length\n";
  const std::unique_ptr<DataFileImage> image = FromBytes(bytes);
  int oddities = 0;
  for (const PalettedRegion& region : PalettedRegions(*image)) {
    int found = 0;
    for (std::size_t i = 0; i < region.Colours->size(); ++i) {
      const int value = (*region.Colours)[i];
      if (value <= kHighestRegisterValue) continue;
      // Counting goes on past the listing limit: with 11 values too high, eight are listed,
      // `found` ends at 11 and the line after the loop says 3 more.
      if (++found <= kListedPerPalette) {
        // Value 7 of a palette is register 7 / 3 = 2, channel 7 % 3 = 1, green.
        out << "palette of " << region.Name << ": register " << i / 3 << " " << kChannelNames[i % 3] << " is " << value
            << ", above " << kHighestRegisterValue << "\n";
      }
    }
    if (found > kListedPerPalette) {
      out << "palette of " << region.Name << ": " << found - kListedPerPalette << " more values above "
          << kHighestRegisterValue << "\n";
    }
    oddities += found;
  }
  for (int rank = 1; rank <= kBestScoreEntries; ++rank) {
    const BestScoreEntry& entry = image->BestScores[static_cast<std::size_t>(rank - 1)];
    if (entry.Name.Length > kNameCapacity) {
      out << "best score " << rank << ": name length " << static_cast<int>(entry.Name.Length) << ", above "
          << kNameCapacity << "\n";
      ++oddities;
    }
    if (rank > 1) {
      const std::uint16_t above = image->BestScores[static_cast<std::size_t>(rank - 2)].Score;
      // Both scores are compared as unsigned 16-bit numbers, the way PrintBestScores shows them.
      // Equal neighbours count as in order.
      const std::uint16_t here = entry.Score;
      if (here > above) {
        out << "best scores out of order: " << rank << " (" << here << ") is higher than " << rank - 1 << " (" << above
            << ")\n";
        ++oddities;
      }
    }
  }
  if (oddities == 0) out << "nothing odd\n";
  return true;
}

}  // namespace tolvar::datatool
