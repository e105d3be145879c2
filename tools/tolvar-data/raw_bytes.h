// The bytes of a data file that its PNG files and its best-score text
// cannot hold, kept in the unpacked folder so that packing gives back the
// same bytes: colour values above 63, and each name's length byte with all
// 25 name bytes, also those after the name's length.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "datafile/layout.h"

namespace tolvar::datatool {

struct PaletteOverride {
  std::string Region;  // as PalettedRegion::Name
  int Register = 0;
  int Channel = 0;  // 0 red, 1 green, 2 blue
  int Value = 0;    // 64..255
};

using StoredName = std::array<std::uint8_t, 1 + kNameCapacity>;

struct RawBytes {
  std::vector<PaletteOverride> Palettes;
  std::array<StoredName, kBestScoreEntries> Names{};
};

std::string FormatRawBytes(const RawBytes& raw);
// A ToolError naming `file` and the line for anything it cannot read.
RawBytes ParseRawBytes(const std::string& text, const std::filesystem::path& file);

}  // namespace tolvar::datatool
