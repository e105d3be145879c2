// The pictures in docs/ show our artwork as it is: the contact sheet as
// `tolvar-data sheet` makes it of our data file (its Dutch screens, then
// the English ones), the font as `unpack` writes it, four times enlarged. docs/data-file.md says how to make them
// again after the artwork changed.
#include <gtest/gtest.h>

#include "imaging/png_file.h"
#include "support/artwork_data_file.h"
#include "support/temp_dir.h"
#include "tolvar-data/contact_sheet.h"
#include "tolvar-data/region_png.h"

namespace tolvar::testing {
namespace {

constexpr int kFontEnlargement = 4;

std::filesystem::path DocsFolder()
{
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "docs";
}

const datatool::DataFileImage& Art() { return ArtworkDataFileImage(); }

TEST(DocsPictures, TheContactSheetIsTheOneOurDataFileMakesInBothLanguages)
{
  RgbImage committed;
  ASSERT_EQ(ReadRgbPng(DocsFolder() / "contact-sheet.png", committed), "");
  const RgbImage made = datatool::MakeContactSheet(Art());
  // The Dutch file's 21 screens and the 6 that English letters otherwise,
  // three to a row: 9 rows.
  EXPECT_EQ(made.Height, 8 + 9 * (12 + 200 + 8));
  ASSERT_EQ(committed.Width, made.Width);
  ASSERT_EQ(committed.Height, made.Height);
  EXPECT_TRUE(committed.Pixels == made.Pixels) << "docs/contact-sheet.png is out of date";
}

TEST(DocsPictures, TheFontPictureIsTheUnpackedFontEnlarged)
{
  const TempDir folder;
  datatool::WriteFontPng(folder / "font.png", Art().Font);
  RgbImage unpacked;
  ASSERT_EQ(ReadRgbPng(folder / "font.png", unpacked), "");
  RgbImage committed;
  ASSERT_EQ(ReadRgbPng(DocsFolder() / "font.png", committed), "");
  ASSERT_EQ(committed.Width, unpacked.Width * kFontEnlargement);
  ASSERT_EQ(committed.Height, unpacked.Height * kFontEnlargement);
  int wrong = 0;
  for (int y = 0; y < committed.Height; ++y) {
    for (int x = 0; x < committed.Width; ++x) {
      const auto at =
          (static_cast<std::size_t>(y) * static_cast<std::size_t>(committed.Width) + static_cast<std::size_t>(x)) * 3;
      const auto from = (static_cast<std::size_t>(y / kFontEnlargement) * static_cast<std::size_t>(unpacked.Width) +
                         static_cast<std::size_t>(x / kFontEnlargement)) *
                        3;
      if (!std::equal(committed.Pixels.begin() + static_cast<std::ptrdiff_t>(at),
                      committed.Pixels.begin() + static_cast<std::ptrdiff_t>(at) + 3,
                      unpacked.Pixels.begin() + static_cast<std::ptrdiff_t>(from))) {
        ++wrong;
      }
    }
  }
  EXPECT_EQ(wrong, 0) << "docs/font.png is out of date";
}

}  // namespace
}  // namespace tolvar::testing
