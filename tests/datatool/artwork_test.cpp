// The artwork fits the program: the colours, places and registers that the
// program draws with are there in every picture, and every level lets the
// snake and the food stand out.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "datafile/layout.h"
#include "display/sheet_regions.h"
#include "display/sprites.h"
#include "game/food.h"
#include "game/game_screen.h"
#include "keys/code_page_437.h"
#include "support/artwork_data_file.h"

namespace tolvar::testing {
namespace {

using datatool::DataFileImage;

const DataFileImage& Art() { return ArtworkDataFileImage(); }

struct Colour {
  int R, G, B;
};
// A palette holds three bytes a register, red, green and blue: register 5 is bytes 15, 16 and 17.
Colour RegisterOf(const Palette& palette, int reg)
{
  return {palette[static_cast<std::size_t>(3 * reg)], palette[static_cast<std::size_t>(3 * reg + 1)],
          palette[static_cast<std::size_t>(3 * reg + 2)]};
}

// How far apart two colours look, in register units (0..63): green counts
// most, blue least, as the eye weighs them.
int Distance(Colour a, Colour b)
{
  const int dr = a.R - b.R;
  const int dg = a.G - b.G;
  const int db = a.B - b.B;
  // The weights add up to 10, so two greys that are d apart in each part have distance d. A
  // difference of 63 in green alone gives 23,814 / 10 = 2381 and distance 48; in blue alone 396
  // and distance 19.
  int d2 = (3 * dr * dr + 6 * dg * dg + 1 * db * db) / 10;
  // Whole-number square root, rounded down: 396 gives 19, because 20 × 20 is already 400.
  int root = 0;
  while ((root + 1) * (root + 1) <= d2) ++root;
  return root;
}

// The pointers lead into the image that Art() refers to; no palette is copied.
std::vector<const Palette*> AllPalettes()
{
  const DataFileImage& art = Art();
  std::vector<const Palette*> palettes = {&art.Menu.Colours, &art.GameScreen.Colours, &art.Information.Colours,
                                          &art.BestScoreScreen.Colours};
  for (const auto& level : art.Levels) palettes.push_back(&level.Colours);
  return palettes;
}

TEST(Artwork, EveryPaletteValueIsARegisterValue)
{
  for (const Palette* palette : AllPalettes()) {
    // The VGA colour registers hold six bits for each part of a colour, so 63 is full brightness.
    for (const std::uint8_t value : *palette) ASSERT_LE(value, 63);
  }
}

TEST(Artwork, RegistersZeroToElevenAreTheSameInTheGameScreenAndEveryLevel)
{
  // They stay lit while the playfield fades at a change of level.
  for (int n = 1; n <= kLevelCount; ++n) {
    const Palette& level = Art().Levels[static_cast<std::size_t>(n - 1)].Colours;
    // Twelve registers of three bytes are the first 36 bytes of a palette.
    EXPECT_TRUE(std::equal(level.begin(), level.begin() + 36, Art().GameScreen.Colours.begin())) << n;
  }
}

TEST(Artwork, TheGameScreenFrameUsesOnlyTheFixedRegistersAndHoldsLevelOne)
{
  const Picture& screen = Art().GameScreen.Pixels;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      const std::uint8_t pixel = screen[static_cast<std::size_t>(y * 320 + x)];
      if (x >= 10 && x <= 229 && y >= 10 && y <= 169) {
        // The playfield's corner (10, 10) is the level's pixel 0, and the level's rows are 220
        // pixels long where the screen's are 320.
        ASSERT_EQ(pixel, Art().Levels[0].Pixels[static_cast<std::size_t>((y - 10) * 220 + x - 10)]) << x << "," << y;
      } else {
        // The frame stays on the screen from level to level, so it may use just the registers 0 to
        // 11, which the test above proves equal in the level palettes.
        ASSERT_LE(pixel, 11) << x << "," << y;
      }
    }
  }
}

// The 6 × 9 digit image d of a strip, colour 0 shown as 6, as DrawNumber
// puts it on the screen.
std::vector<std::uint8_t> ShownDigit(int stripTop, int digit)
{
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < kDigitHeight; ++y) {
    for (int x = 0; x < kDigitWidth; ++x) {
      const std::uint8_t p =
          Art().Sheet[static_cast<std::size_t>((stripTop + y) * 320 + kDigitStripLeft + kDigitPitch * digit + x)];
      // After this a 0 in the strip and a pixel that already has the paper colour count as the
      // same, so the tests below compare digits as the player sees them.
      pixels.push_back(p == 0 ? kDigitPaperColour : p);
    }
  }
  return pixels;
}

TEST(Artwork, TheDigitStripsHoldTenDistinctDigitsInTheFixedRegisters)
{
  for (const int strip : {ScoreDigits, LengthDigits, LevelDigits}) {
    // A new set for each strip: digits must differ within a strip, while two strips may share a
    // shape.
    std::set<std::string> seen;
    for (int d = 0; d <= 9; ++d) {
      const std::vector<std::uint8_t> digit = ShownDigit(strip, d);
      EXPECT_TRUE(seen.emplace(digit.begin(), digit.end()).second) << strip << " digit " << d << " repeats another";
      // Of the 6 × 9 = 54 pixels at least 21 must be paper and at least 7 ink, so neither an empty
      // cell nor a filled one passes for a digit.
      EXPECT_GT(std::count(digit.begin(), digit.end(), kDigitPaperColour), 20) << strip << " digit " << d;
      EXPECT_GT(std::count_if(digit.begin(), digit.end(), [](std::uint8_t p) { return p != kDigitPaperColour; }), 6)
          << strip << " digit " << d;
      for (const std::uint8_t p : digit) EXPECT_LE(p, 11) << strip << " digit " << d;
    }
  }
}

TEST(Artwork, TheNumberFieldsShowZeroFourAndOneUntilTheProgramDrawsThem)
{
  const struct {
    ScreenPoint At;
    int Strip;
    int Value;
  } fields[] = {{kScoreFieldAt, ScoreDigits, 0}, {kLengthFieldAt, LengthDigits, 4}, {kLevelFieldAt, LevelDigits, 1}};
  for (const auto& field : fields) {
    // One digit, in the last of the five positions 7 pixels apart.
    const std::vector<std::uint8_t> digit = ShownDigit(field.Strip, field.Value);
    for (int y = 0; y < kDigitHeight; ++y) {
      for (int x = 0; x < kDigitWidth; ++x) {
        // The offset 28 is four steps of 7 pixels, which leads to the fifth position.
        EXPECT_EQ(Art().GameScreen.Pixels[static_cast<std::size_t>((field.At.Y + y) * 320 + field.At.X + 28 + x)],
                  digit[static_cast<std::size_t>(y * kDigitWidth + x)])
            << field.Value << " at " << x << "," << y;
      }
    }
  }
}

TEST(Artwork, TheBoxesAreDrawnInTheFixedRegisters)
{
  for (const SheetRect& box : {GameOverBox, PauseBox, WinBox}) {
    std::set<std::uint8_t> used;
    for (int y = box.Y1; y <= box.Y2; ++y) {
      for (int x = box.X1; x <= box.X2; ++x) used.insert(Art().Sheet[static_cast<std::size_t>(y * 320 + x)]);
    }
    // The set is sorted, so its last element is the highest register in the box; the box's corners
    // X2 and Y2 belong to it.
    EXPECT_LE(*used.rbegin(), 11) << box.X1 << "," << box.Y1;
    EXPECT_GE(used.size(), 3u) << box.X1 << "," << box.Y1 << ": a box with a text needs a few colours";
  }
}

TEST(Artwork, TheSheetHoldsLevelOneWhereEveryLevelGoes)
{
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 220; ++x) {
      // The same pixel has two offsets, because the row lengths differ: pixel (0, 1) is byte 320
      // of the sheet and byte 220 of the level.
      ASSERT_EQ(Art().Sheet[static_cast<std::size_t>(y * 320 + x)],
                Art().Levels[0].Pixels[static_cast<std::size_t>(y * 220 + x)]);
    }
  }
}

TEST(Artwork, EveryLevelIsItsOwnAndLetsTheSnakeAndTheFoodStandOut)
{
  // The registers the program's sprites draw with.
  std::set<int> spriteColours;
  for (const auto* table : {HeadSprites.data(), BodySprite.data(), FoodSprite.data()}) {
    // The loop walks bare pointers, so the length is looked up here. FoodSprite is read with
    // BodySprite's length, and the two tables must therefore be equally long.
    const std::size_t size = table == HeadSprites.data() ? HeadSprites.size() : BodySprite.size();
    for (std::size_t i = 0; i < size; ++i) {
      if (table[i] != 0) spriteColours.insert(table[i]);
    }
  }
  // The checks below name these registers by number. A sprite that takes a new colour has to stop
  // the test here, or that colour would go unmeasured.
  ASSERT_EQ(spriteColours, (std::set<int>{5, 12, 13, 14, 15}));
  constexpr int kStandOut = 16;  // in register units
  std::set<std::string> backgrounds;
  for (int n = 1; n <= kLevelCount; ++n) {
    const auto& level = Art().Levels[static_cast<std::size_t>(n - 1)];
    EXPECT_TRUE(backgrounds.insert(std::string(level.Pixels.begin(), level.Pixels.end())).second) << n;
    const std::set<std::uint8_t> used(level.Pixels.begin(), level.Pixels.end());
    // The set's first element is the lowest register in the picture. Registers 0 to 11 belong to
    // the frame and 12 to 15 to the sprites, so a background starts at 16.
    EXPECT_GE(*used.begin(), 16) << "level " << n << " paints with a register the sprites or the frame use";
    // Registers 5 and 15 are not measured against the background; further down they are measured
    // against the sprite colours they are seen beside.
    for (const int sprite : {12, 13, 14}) {
      // Above the greatest possible distance, which is 63 for black against full white, so the
      // first colour measured replaces it.
      int nearest = 64;
      for (const std::uint8_t reg : used)
        nearest = std::min(nearest, Distance(RegisterOf(level.Colours, sprite), RegisterOf(level.Colours, reg)));
      EXPECT_GE(nearest, kStandOut) << "level " << n << " register " << sprite;
    }
    // The pupil on the head and the food against the snake; the shine of
    // one pixel beside the dark pupil and on the food may be fainter.
    constexpr int kShineStandsOut = 10;
    const auto apart = [&](int a, int b) {
      return Distance(RegisterOf(level.Colours, a), RegisterOf(level.Colours, b));
    };
    EXPECT_GE(apart(5, 13), kStandOut) << n;
    EXPECT_GE(apart(14, 12), kStandOut) << n;
    EXPECT_GE(apart(14, 13), kStandOut) << n;
    EXPECT_GE(apart(15, 13), kShineStandsOut) << n;
    EXPECT_GE(apart(15, 14), kShineStandsOut) << n;
  }
}

TEST(Artwork, TheBestScoreRowsLieOnColourSevenAndTheirInksReadOnIt)
{
  const DataFileImage& art = Art();
  for (int p = 1; p <= kBestScoreEntries; ++p) {
    const int top = 92 + 9 * p;
    for (int y = top; y < top + 5; ++y) {
      for (const auto& [x1, x2] : {std::pair{61, 209}, std::pair{230, 258}}) {
        for (int x = x1; x <= x2; ++x) {
          ASSERT_EQ(art.BestScoreScreen.Pixels[static_cast<std::size_t>(y * 320 + x)], 7)
              << "row " << p << " " << x << "," << y;
        }
      }
    }
  }
  const Palette& palette = art.BestScoreScreen.Colours;
  // The inks need a distance of 30 from the paper, but 17 and 14 only 10 from each other: they
  // have to be told apart, not read on one another.
  for (const int ink : {17, 14, 9}) EXPECT_GE(Distance(RegisterOf(palette, ink), RegisterOf(palette, 7)), 30) << ink;
  EXPECT_GE(Distance(RegisterOf(palette, 17), RegisterOf(palette, 14)), 10) << "the new entry must stand out";
}

std::string Glyph(int code)
{
  // A glyph is found by its code alone, so the code must not be negative.
  return std::string(Art().Font.begin() + code * kGlyphBytes, Art().Font.begin() + (code + 1) * kGlyphBytes);
}

TEST(Artwork, TheFontHasADistinctGlyphForEveryCharacterAndAClearSpace)
{
  EXPECT_EQ(Glyph(32), std::string(25, '\0'));
  std::map<std::string, int> seen;
  // Code 255 is left out: in code page 437 it is the no-break space, which has no ink.
  for (int code = 33; code <= 254; ++code) {
    const std::string glyph = Glyph(code);
    EXPECT_NE(glyph, std::string(25, '\0')) << "glyph " << code << " is blank";
    // Letters must not be mistaken for one another: every letter and digit,
    // with or without its diacritic, has a glyph of its own.
    const char32_t c = UnicodeFromCp437(static_cast<std::uint8_t>(code));
    // The range 128 to 168 holds the letters with diacritics and also a few signs, such as the
    // pound sign at 156, which therefore need a glyph of their own too. Characters outside these
    // ranges may share a shape but may not be blank.
    const bool letter = (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
                        (code >= 128 && code <= 168);
    if (!letter) continue;
    // On a repeat emplace keeps the older entry, so the message can name both codes.
    const auto [it, fresh] = seen.emplace(glyph, code);
    EXPECT_TRUE(fresh) << "glyph " << code << " is the same as glyph " << it->second;
  }
}

TEST(Artwork, TheStartingTableIsInOrderWithNamesTheFontCanDraw)
{
  const BestScoreTable& table = Art().BestScores;
  for (int i = 0; i < kBestScoreEntries; ++i) {
    const BestScoreEntry& entry = table[static_cast<std::size_t>(i)];
    EXPECT_GT(entry.Name.Length, 0) << i;
    EXPECT_LE(entry.Name.Length, kNameCapacity) << i;
    EXPECT_GT(static_cast<int>(entry.Score), 0) << i;
    EXPECT_EQ(entry.Score % 10, 0) << "scores come in tens";
    if (i > 0) {
      // Stricter than the game's rule, which lets equal scores stand below one another: here each
      // score must be lower than the one above it. With steps of ten that makes the tenth at least
      // 10 and the first at least 100.
      EXPECT_LT(entry.Score, table[static_cast<std::size_t>(i - 1)].Score) << i;
    }
    // The cast keeps characters above 127, such as the ë in a name, from becoming negative codes
    // where char is signed.
    for (const char c : entry.Name.View()) EXPECT_NE(Glyph(static_cast<std::uint8_t>(c)), std::string(25, '\0'));
  }
}

}  // namespace
}  // namespace tolvar::testing
