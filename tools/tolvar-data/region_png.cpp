/*
 * Converts palettes and pixels to indexed PNG files and back, with the font laid out as a grid of
 * glyphs. Pixels keep their colour indexes; palette values are widened to 8 bits for the PNG and
 * shifted back to 6 on reading. Values above 63 do not fit that way, so writing adds them to a
 * list of overrides and reading puts them back from it. The readers all go through Read, which
 * passes on the size wanted and checks each pixel against the PNG's palette.
 */
#include "tolvar-data/region_png.h"

#include <algorithm>

#include "imaging/png_file.h"
#include "machine/video.h"
#include "tolvar-data/file_io.h"
#include "tolvar-data/tool_error.h"

namespace tolvar::datatool {

namespace {

constexpr std::uint8_t kDacValueBits = 0x3F;
constexpr int kPngChannelShift = 2;  // 8-bit PNG values to 6-bit registers

// What the VGA shows for a register value: its low six bits, widened.
std::uint8_t ShownValue(std::uint8_t value) { return WidenDacValue(value & kDacValueBits); }

std::vector<std::array<std::uint8_t, 3>> PngColours(const Palette& palette)
{
  std::vector<std::array<std::uint8_t, 3>> colours(kColourRegisters);
  // The palette is flat, three values to a register: value 7 is register 2, channel 1, which is
  // green.
  for (std::size_t i = 0; i < palette.size(); ++i) colours[i / 3][i % 3] = ShownValue(palette[i]);
  return colours;
}

void Write(const std::filesystem::path& file, const IndexedImage& image)
{
  if (std::string reason = WriteIndexedPng(file, image); !reason.empty()) throw ToolError(reason);
}

IndexedImage Read(const std::filesystem::path& file, int width, int height)
{
  std::error_code error;
  // Tested first for a message that speaks of the unpacked folder; the next call would say only
  // that there is no such file.
  if (!std::filesystem::exists(file, error)) throw ToolError(file, "missing from the unpacked folder");
  RequireRegularFile(file);
  IndexedImage image;
  // A header that claims a huge picture is refused before its pixels are read.
  if (std::string reason = ReadIndexedPng(file, image, ImageSize{width, height}); !reason.empty()) {
    throw ToolError(reason);
  }
  const std::size_t colours = image.Colours.size();
  for (std::size_t i = 0; i < image.Pixels.size(); ++i) {
    // A PNG may have a short palette: with 16 entries, index 15 is the last one allowed. The
    // message gives the pixel's column and row, both from 0.
    if (image.Pixels[i] >= colours) {
      throw ToolError(file, "pixel (" + std::to_string(i % static_cast<std::size_t>(width)) + ", " +
                                std::to_string(i / static_cast<std::size_t>(width)) + ") is colour " +
                                std::to_string(image.Pixels[i]) + " but the palette has only " +
                                std::to_string(colours) + " entries");
    }
  }
  return image;
}

}  // namespace

void WriteRegionPng(const std::filesystem::path& file, const PalettedRegion& region,
                    std::vector<PaletteOverride>& overrides)
{
  IndexedImage image;
  image.Width = region.Width;
  image.Height = region.Height;
  // region.Pixels must point to at least Width times Height bytes.
  image.Pixels.assign(region.Pixels, region.Pixels + static_cast<std::ptrdiff_t>(region.Width * region.Height));
  image.Colours = PngColours(*region.Colours);
  for (std::size_t i = 0; i < region.Colours->size(); ++i) {
    const std::uint8_t value = (*region.Colours)[i];
    // A value of 70 looks like 6 in the PNG, since 70 & 63 is 6, so the 70 itself goes on the
    // list. The list is only added to, so one list can gather the overrides of many regions, told
    // apart by name.
    if (value > kDacValueBits) {
      overrides.push_back({region.Name, static_cast<int>(i / 3), static_cast<int>(i % 3), value});
    }
  }
  Write(file, image);
}

void ReadRegionPng(const std::filesystem::path& file, const PalettedRegion& region,
                   const std::vector<PaletteOverride>& overrides)
{
  const IndexedImage image = Read(file, region.Width, region.Height);
  std::copy(image.Pixels.begin(), image.Pixels.end(), region.Pixels);
  Palette& palette = *region.Colours;
  // Registers beyond the end of a shortened PNG palette stay 0.
  palette = {};
  for (std::size_t reg = 0; reg < image.Colours.size(); ++reg) {
    for (std::size_t c = 0; c < 3; ++c)
      palette[3 * reg + c] = static_cast<std::uint8_t>(image.Colours[reg][c] >> kPngChannelShift);
  }
  // A value above 63 comes back as long as the PNG still shows what unpack
  // wrote for it; a changed colour wins.
  for (const PaletteOverride& o : overrides) {
    if (o.Region != region.Name) continue;
    const auto reg = static_cast<std::size_t>(o.Register);
    const auto channel = static_cast<std::size_t>(o.Channel);
    const auto value = static_cast<std::uint8_t>(o.Value);
    // The size test must come first, as the PNG may have fewer colours than the register's number.
    // For a stored 70 the PNG must still show what 6 looks like; if it does, 70 replaces the 6
    // read above, and otherwise the colour from the PNG stays.
    if (reg < image.Colours.size() && image.Colours[reg][channel] == ShownValue(value)) {
      palette[3 * reg + channel] = value;
    }
  }
}

// The sheet has no palette of its own. `shownIn` only makes the PNG viewable, and ReadSheetPng
// ignores the colours it finds.
void WriteSheetPng(const std::filesystem::path& file, const Picture& sheet, const Palette& shownIn)
{
  IndexedImage image;
  image.Width = kScreenWidth;
  image.Height = kScreenHeight;
  image.Pixels.assign(sheet.begin(), sheet.end());
  image.Colours = PngColours(shownIn);
  Write(file, image);
}

void ReadSheetPng(const std::filesystem::path& file, Picture& sheet)
{
  const IndexedImage image = Read(file, kScreenWidth, kScreenHeight);
  std::copy(image.Pixels.begin(), image.Pixels.end(), sheet.begin());
}

namespace {

// These are palette indexes in the font's PNG; the first two are also the values of clear and set
// pixels in the font data.
constexpr std::uint8_t kFontClear = 0;
constexpr std::uint8_t kFontSet = 1;
constexpr std::uint8_t kFontGrid = 2;

// Glyphs stand 16 to a row: code 65 is in column 1 of row 4, both from 0. The leading 1 skips the
// grid line at the left and the top edge.
std::size_t GlyphPixelAt(int code, int row, int column)
{
  const int x = 1 + kFontGridPitch * (code % 16) + column;
  const int y = 1 + kFontGridPitch * (code / 16) + row;
  return static_cast<std::size_t>(y * kFontGridSide + x);
}

}  // namespace

void WriteFontPng(const std::filesystem::path& file, const FontData& font)
{
  IndexedImage image;
  image.Width = kFontGridSide;
  image.Height = kFontGridSide;
  // All grid at first; the glyphs are then written over it, and what they leave uncovered forms
  // the lines.
  image.Pixels.assign(static_cast<std::size_t>(kFontGridSide * kFontGridSide), kFontGrid);
  for (int code = 0; code < kGlyphCount; ++code) {
    for (int r = 0; r < kGlyphSize; ++r) {
      for (int c = 0; c < kGlyphSize; ++c) {
        // The font's byte is used as the colour index unchanged, so set values other than 1 also
        // survive unpacking and packing.
        image.Pixels[GlyphPixelAt(code, r, c)] =
            font[static_cast<std::size_t>(code * kGlyphBytes + r * kGlyphSize + c)];
      }
    }
  }
  // Paper white, ink black, the grid grey; other set values (the program
  // treats them as ink too) dark blue.
  image.Colours.assign(kColourRegisters, {0, 0, 150});
  image.Colours[kFontClear] = {255, 255, 255};
  image.Colours[kFontSet] = {0, 0, 0};
  image.Colours[kFontGrid] = {160, 160, 160};
  Write(file, image);
}

void ReadFontPng(const std::filesystem::path& file, FontData& font)
{
  // Only the indexes inside the glyph cells count. Painting on the grid lines has no effect, and
  // neither has changing a palette colour, but an editor that reorders the palette changes the
  // font.
  const IndexedImage image = Read(file, kFontGridSide, kFontGridSide);
  for (int code = 0; code < kGlyphCount; ++code) {
    for (int r = 0; r < kGlyphSize; ++r) {
      for (int c = 0; c < kGlyphSize; ++c) {
        font[static_cast<std::size_t>(code * kGlyphBytes + r * kGlyphSize + c)] =
            image.Pixels[GlyphPixelAt(code, r, c)];
      }
    }
  }
}

}  // namespace tolvar::datatool
