// The 5 × 5 font of our data file reads unmistakably: a name may hold any
// character of code page 437 from the space up, and none of them may be
// taken for another.
#include <gtest/gtest.h>

#include <map>
#include <string_view>

#include "datafile/records.h"
#include "keys/code_page_437.h"
#include "support/artwork_data_file.h"

namespace tolvar::testing {
namespace {

constexpr int kFirstNameCharacter = 32;  // what EditText takes as a character
constexpr int kNoBreakSpace = 255;

const FontData& Font() { return ArtworkDataFileImage().Font; }

std::string Glyph(int code)
{
  const auto first = Font().begin() + code * kGlyphBytes;
  return std::string(first, first + kGlyphBytes);
}

bool RowHasInk(int code, int row)
{
  for (int c = 0; c < kGlyphSize; ++c) {
    if (Font()[static_cast<std::size_t>(code * kGlyphBytes + row * kGlyphSize + c)] != 0) return true;
  }
  return false;
}

std::string Shown(int code) { return EncodeUtf8(UnicodeFromCp437(static_cast<std::uint8_t>(code))); }

TEST(GameFontArt, NoTwoCharactersThatANameCanHoldLookAlike)
{
  std::map<std::string, int> seen;
  for (int code = kFirstNameCharacter; code < kNoBreakSpace; ++code) {
    const auto [it, fresh] = seen.emplace(Glyph(code), code);
    EXPECT_TRUE(fresh) << "glyph " << code << " (" << Shown(code) << ") is drawn like glyph " << it->second << " ("
                       << Shown(it->second) << ")";
  }
  // The no-break space is a space.
  EXPECT_EQ(Glyph(kNoBreakSpace), Glyph(' '));
}

TEST(GameFontArt, SmallLettersLeaveTheTopRowToAscendersAndMarks)
{
  // Without it a small g stands as tall as a 9, and a mark has no room.
  for (const char letter : std::string_view("acegmnopqrsuvwxyz")) {
    EXPECT_FALSE(RowHasInk(letter, 0)) << letter;
    EXPECT_TRUE(RowHasInk(letter, kGlyphSize - 1)) << letter;
  }
}

}  // namespace
}  // namespace tolvar::testing
