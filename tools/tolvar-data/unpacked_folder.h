// What an unpacked data file's folder holds, by file name: each region of
// the file and where in a DataFileImage it goes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tolvar-data/data_file_image.h"

namespace tolvar::datatool {

inline constexpr std::string_view kSheetFile = "sheet.png";
inline constexpr std::string_view kFontFile = "font.png";
inline constexpr std::string_view kScoresFile = "best-scores.txt";
// The bytes that neither the pictures nor the table can hold.
inline constexpr std::string_view kRawBytesFile = "raw-bytes.txt";

// A picture or level with its own palette.
struct PalettedRegion {
  std::string Name;  // the file name without ".png"
  Palette* Colours;
  std::uint8_t* Pixels;
  int Width;
  int Height;
};

// The four picture screens, then level-01 .. level-15, in file order.
std::vector<PalettedRegion> PalettedRegions(DataFileImage& image);

// Every file of the folder.
std::vector<std::string> UnpackedFileNames();

}  // namespace tolvar::datatool
