/*
 * Runs the tool's unpack and pack commands on files in temporary folders and compares the packed
 * bytes with the bytes they should give. Unpack writes the input and unpacks it into a subfolder,
 * and Pack packs that same subfolder, so it has to follow Unpack on the same TempDir. One test
 * expects the input back unchanged and one compares the unpacked pictures with the raw bytes. The
 * parameterised test edits an unpacked file between the two steps and makes the same change to the
 * original bytes by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "datafile/layout.h"
#include "datatool/png_writing.h"
#include "datatool/run_tool.h"
#include "support/artwork_data_file.h"
#include "support/case_name.h"
#include "support/score_table.h"
#include "support/temp_dir.h"
#include "tolvar-data/unpacked_folder.h"

namespace tolvar::testing {
namespace {

// The standard fixes the sequence of mt19937 for a given seed, so a failure repeats with the same
// bytes on every platform.
std::string RandomBytes(std::uint32_t seed)
{
  std::mt19937 random(seed);
  std::string bytes(DataFileSize, '\0');
  for (char& b : bytes) b = static_cast<char>(random() & 0xFF);
  return bytes;
}

std::set<std::string> UnpackedNames()
{
  // Turned into a set because it is compared with FolderListing, whose result has no order of its
  // own.
  const std::vector<std::string> names = datatool::UnpackedFileNames();
  return {names.begin(), names.end()};
}

// Unpacks `bytes` into folder/unpacked; returns the folder's path.
std::filesystem::path Unpack(const TempDir& folder, const std::string& bytes)
{
  WriteFileBytes(folder / "in.dat", bytes);
  const ToolRun run = RunTool(folder.Path(), "unpack in.dat unpacked");
  // EXPECT and not ASSERT: gtest's ASSERT macros return without a value, so they can't stand in a
  // function that returns one.
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  return folder / "unpacked";
}

std::string Pack(const TempDir& folder)
{
  const ToolRun run = RunTool(folder.Path(), "pack unpacked out.dat");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  return ReadFileBytes(folder / "out.dat");
}

// The offsets at which two files of the same length differ.
std::vector<std::uint32_t> Differences(const std::string& a, const std::string& b)
{
  std::vector<std::uint32_t> offsets;
  for (std::uint32_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] != b[i]) offsets.push_back(i);
  }
  return offsets;
}

TEST(UnpackAndPack, GiveBackTheSameBytesForAnyFileOfTheRightLength)
{
  // Random bytes hold colour values far above 63, name lengths above 25 and
  // junk after every name; all-0xFF has nothing but such values.
  const std::pair<const char*, std::string> files[] = {
      {"our artwork", ArtworkDataFileBytes()},
      {"random 1", RandomBytes(1)},
      {"random 2", RandomBytes(2)},
      {"all 0xFF", std::string(DataFileSize, '\xFF')},
      {"all zero", std::string(DataFileSize, '\0')},
  };
  for (const auto& [name, bytes] : files) {
    // A fresh folder for each input, so that files left from the one before can't make up for one
    // that unpack failed to write.
    const TempDir folder;
    const std::filesystem::path unpacked = Unpack(folder, bytes);
    EXPECT_EQ(FolderListing(unpacked), UnpackedNames()) << name;
    const std::string packed = Pack(folder);
    // Differences stops at the end of the shorter string, so the length has to be settled before
    // the bytes are compared.
    ASSERT_EQ(packed.size(), DataFileSize) << name;
    // EXPECT_TRUE keeps gtest from printing both files whole. The message is built only on
    // failure, when at least one byte differs, so front() has an element to return.
    EXPECT_TRUE(packed == bytes) << name << ": " << Differences(packed, bytes).size() << " bytes differ, the first at "
                                 << Differences(packed, bytes).front();
  }
}

TEST(UnpackAndPack, PicturesShowTheirOwnPalettesAndTheSheetLevelOnes)
{
  const TempDir folder;
  const std::string bytes = ArtworkDataFileBytes();
  const std::filesystem::path unpacked = Unpack(folder, bytes);
  // The file holds colour values on the DAC's scale to 63, the PNG on a scale to 255. The cast to
  // an unsigned byte comes first, since a plain char above 127 may be negative.
  const auto widened = [&](std::uint32_t offset) { return WidenDacValue(static_cast<std::uint8_t>(bytes[offset])); };
  // Each picture goes with the offset of the palette it must show. The sheet has none of its own
  // and borrows that of level 1.
  const std::pair<const char*, std::uint32_t> pictures[] = {
      {"menu.png", kMenuPictureRecordOffset},        {"game-screen.png", kGameScreenRecordOffset},
      {"information.png", InformationPictureOffset}, {"best-scores.png", BestScorePictureOffset},
      {"level-01.png", LevelRecordOffset(1)},        {"level-15.png", LevelRecordOffset(15)},
      {"sheet.png", LevelRecordOffset(1)},
  };
  for (const auto& [file, paletteOffset] : pictures) {
    const IndexedImage image = ReadPalettePng(unpacked / file);
    ASSERT_EQ(image.Colours.size(), 256u) << file;
    for (std::uint32_t i = 0; i < kPaletteBytes; ++i) {
      // Three values a colour, in the order red, green, blue: value 50 is the blue of colour 16,
      // as 50 / 3 = 16 and 50 % 3 = 2.
      ASSERT_EQ(image.Colours[i / 3][i % 3], widened(paletteOffset + i)) << file << " value " << i;
    }
    // A record's pixels follow straight after its palette; the sheet's lie elsewhere, away from
    // the palette it borrows.
    const std::uint32_t pixels = std::string_view(file) == "sheet.png" ? kSheetOffset : paletteOffset + kPaletteBytes;
    EXPECT_EQ(std::string(image.Pixels.begin(), image.Pixels.end()), bytes.substr(pixels, image.Pixels.size())) << file;
  }
  // The font: glyph c at column c mod 16, row c div 16, 6 pixels apart.
  const IndexedImage font = ReadPalettePng(unpacked / "font.png");
  // 97 is a border of 1 and 16 columns of 6 pixels.
  ASSERT_EQ(font.Width, 97);
  for (int code = 0; code < kGlyphCount; ++code) {
    for (int p = 0; p < kGlyphBytes; ++p) {
      // For 'A', code 65, the column is 1 and the row 4, so its top left pixel is at x = 7, y =
      // 25.
      const int x = 1 + 6 * (code % 16) + p % 5;
      const int y = 1 + 6 * (code / 16) + p / 5;
      ASSERT_EQ(font.Pixels[static_cast<std::size_t>(y * 97 + x)],
                static_cast<std::uint8_t>(bytes[kFontOffset + static_cast<std::uint32_t>(code * kGlyphBytes + p)]))
          << code;
    }
  }
}

// Apply changes one file in the unpacked folder. Expected takes the original data file and returns
// the whole file that pack must then write, worked out without the tool.
struct Edit {
  const char* Name;
  std::function<void(const std::filesystem::path&)> Apply;
  std::function<std::string(std::string)> Expected;
};
// gtest finds this by the argument's type and shows the case's name in its messages; without it,
// it would dump the bytes of the struct.
void PrintTo(const Edit& c, std::ostream* out) { *out << c.Name; }

std::vector<Edit> Edits()
{
  return {
      {"PixelsOfLevel5",
       [](const std::filesystem::path& dir) {
         IndexedImage image = ReadPalettePng(dir / "level-05.png");
         for (int y = 30; y < 40; ++y) {
           for (int x = 100; x < 120; ++x) image.Pixels[static_cast<std::size_t>(y * 220 + x)] = 77;
         }
         WritePalettePng(dir / "level-05.png", image, 8);
       },
       [](std::string bytes) {
         // The same 200 pixels as in Apply, now counted from the end of the level's palette.
         const std::uint32_t level5Pixels = LevelRecordOffset(5) + kPaletteBytes;
         for (int y = 30; y < 40; ++y) {
           for (int x = 100; x < 120; ++x) bytes[level5Pixels + static_cast<std::uint32_t>(y * 220 + x)] = 77;
         }
         return bytes;
       }},
      {"AColourOfTheMenu",
       [](const std::filesystem::path& dir) {
         IndexedImage image = ReadPalettePng(dir / "menu.png");
         // Values a paint program may choose, not ones unpack writes.
         image.Colours[20] = {254, 129, 3};
         WritePalettePng(dir / "menu.png", image, 8);
       },
       [](std::string bytes) {
         // The menu's palette opens the file, so colour 20 starts at byte 60. The division drops
         // the remainder: 254 gives 63, 129 gives 32 and 3 gives 0.
         bytes.replace(3 * 20, 3, std::string{63, 32, 0});  // the values / 4
         return bytes;
       }},
      {"Level2SavedAs4BitsAPixelWith16Colours",
       [](const std::filesystem::path& dir) {
         IndexedImage image{220, 160, std::vector<std::uint8_t>(220 * 160), {}};
         // The highest value is 6 + 3 * 2 = 12, so each pixel fits in 4 bits and has a colour
         // among the 16.
         for (std::size_t i = 0; i < image.Pixels.size(); ++i)
           image.Pixels[i] = static_cast<std::uint8_t>(i % 7 + 3 * (i / 220 % 3));
         for (int c = 0; c < 16; ++c) {
           // The 0 to 3 added to the red must vanish in the division by 4: for c = 5 it is 80 + 2
           // = 82, and 82 / 4 = 20 = 5 * 4.
           image.Colours.push_back({static_cast<std::uint8_t>(16 * c + (c / 4 + 1) % 4), 5, 252});
         }
         WritePalettePng(dir / "level-02.png", image, 4);
       },
       [](std::string bytes) {
         const std::uint32_t record = LevelRecordOffset(2);
         // Registers 16 to 255, for which the PNG has no colours, must become 0 and not keep their
         // old values.
         for (std::uint32_t reg = 0; reg < 256; ++reg) {
           bytes[record + 3 * reg] = static_cast<char>(reg < 16 ? reg * 4 : 0);
           bytes[record + 3 * reg + 1] = static_cast<char>(reg < 16 ? 1 : 0);  // 5 / 4
           bytes[record + 3 * reg + 2] = static_cast<char>(reg < 16 ? 63 : 0);
         }
         for (std::uint32_t i = 0; i < kPlayfieldBytes; ++i)
           bytes[record + kPaletteBytes + i] = static_cast<char>(i % 7 + 3 * (i / 220 % 3));
         return bytes;
       }},
      {"GlyphAOfTheFont",
       [](const std::filesystem::path& dir) {
         IndexedImage image = ReadPalettePng(dir / "font.png");
         for (int p = 0; p < 25; ++p)
           image.Pixels[static_cast<std::size_t>((1 + 6 * 4 + p / 5) * 97 + 1 + 6 * 1 + p % 5)] = 1;
         WritePalettePng(dir / "font.png", image, 8);
       },
       [](std::string bytes) {
         // Glyph 65 starts 65 * 25 = 1625 bytes into the font; the edit filled its whole 5 by 5
         // square with 1.
         for (std::uint32_t p = 0; p < 25; ++p) bytes[kFontOffset + 65 * 25 + p] = 1;
         return bytes;
       }},
      {"TheNameAndScoreOfBestScore3",
       [](const std::filesystem::path& dir) {
         std::string text = ReadFileBytes(dir / "best-scores.txt");
         const std::size_t line = text.find("\n 3 ");
         // `line` is the newline before the entry, so the replaced part runs from line + 1 up to
         // the next newline, and both newlines stay. The literal puts two backslashes in the text
         // file.
         text.replace(line + 1, text.find('\n', line + 1) - line - 1, " 3   432 \"Zoë \\\\o/\"");
         WriteFileBytes(dir / "best-scores.txt", text);
       },
       [](std::string bytes) {
         // In the data file the ë is the single byte 0x89 and the doubled backslash is one
         // character, which makes the length 7.
         const std::string name = "Zo\x89 \\o/";
         // The name's characters over the old ones: those after it stay.
         BestScoreTable table = BestScoresOf(bytes);
         table[2].Name.Length = static_cast<std::uint8_t>(name.size());
         std::copy(name.begin(), name.end(), table[2].Name.Chars.begin());
         table[2].Score = 432;
         PutBestScores(bytes, table);
         return bytes;
       }},
  };
}

class UnpackAndPackEditTest : public ::testing::TestWithParam<Edit> {};

TEST_P(UnpackAndPackEditTest, AnEditedFileChangesExactlyItsOwnBytes)
{
  const Edit& edit = GetParam();
  // On a random file too: a name's trailing bytes and the colour values
  // above 63 elsewhere stay as they were.
  const std::pair<const char*, std::string> originals[] = {{"our file", ArtworkDataFileBytes()},
                                                           {"a random file", RandomBytes(3)}};
  for (const auto& [what, original] : originals) {
    SCOPED_TRACE(what);
    const TempDir folder;
    // The edit has to come between unpacking and packing, as Pack reads the folder that Apply has
    // just changed.
    edit.Apply(Unpack(folder, original));
    const std::string packed = Pack(folder);
    const std::string expected = edit.Expected(original);
    const std::vector<std::uint32_t> wrong = Differences(packed, expected);
    EXPECT_TRUE(wrong.empty()) << wrong.size() << " bytes wrong, the first at " << (wrong.empty() ? 0 : wrong.front());
    // Catches an edit that changes nothing, where packed and expected would agree without testing
    // anything.
    EXPECT_NE(packed, original);
  }
}

// ValuesIn copies the cases, so the temporary vector may go. The last argument makes the test
// names, which gtest wants unique and free of anything but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Edits, UnpackAndPackEditTest, ::testing::ValuesIn(Edits()), CaseName());

}  // namespace
}  // namespace tolvar::testing
