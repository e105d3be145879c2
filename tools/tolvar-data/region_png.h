// The data file's regions as indexed PNG files: a picture or level with its
// own palette, the Sheet shown in another region's palette, the font as a
// 16 × 16 grid of glyphs.
//
// What is accepted back: an indexed (palette) PNG of exactly the region's
// size, of 1, 2, 4 or 8 bits a pixel, whose pixels all name an entry of its
// palette. A palette shorter than 256 entries sets the registers it lacks
// to black. Each 8-bit colour value v becomes the register value v / 4.
#pragma once

#include <filesystem>
#include <vector>

#include "datafile/records.h"
#include "tolvar-data/raw_bytes.h"
#include "tolvar-data/unpacked_folder.h"

namespace tolvar::datatool {

// Also adds the region's colour values above 63 to `overrides`.
void WriteRegionPng(const std::filesystem::path& file, const PalettedRegion& region,
                    std::vector<PaletteOverride>& overrides);
void ReadRegionPng(const std::filesystem::path& file, const PalettedRegion& region,
                   const std::vector<PaletteOverride>& overrides);

void WriteSheetPng(const std::filesystem::path& file, const Picture& sheet, const Palette& shownIn);
// The PNG's palette is not used: the Sheet has none of its own.
void ReadSheetPng(const std::filesystem::path& file, Picture& sheet);

// Glyph c at column c mod 16, row c div 16, its top-left pixel at
// (1 + 6 × column, 1 + 6 × row); a grid line of one pixel between glyphs.
// Pixel values are the font's bytes: 0 clear, anything else set.
inline constexpr int kFontGridPitch = 6;
inline constexpr int kFontGridSide = 16 * kFontGridPitch + 1;  // 97
void WriteFontPng(const std::filesystem::path& file, const FontData& font);
void ReadFontPng(const std::filesystem::path& file, FontData& font);

}  // namespace tolvar::datatool
