/*
 * Runs the data tool on damaged, missing or misplaced input and checks its exit status, its error
 * text and the folder it leaves behind. Each row of one table is a case: a fresh folder gets a
 * data file and its unpacked form, the row's Prepare step spoils something or leaves all as it is,
 * and the tool runs with the row's arguments. Separate tests cover an existing output file, which
 * has to survive a failed pack, and an empty target folder, which unpack accepts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "datafile/layout.h"
#include "datatool/png_writing.h"
#include "datatool/run_tool.h"
#include "imaging/png_file.h"
#include "support/artwork_data_file.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

struct BadInput {
  const char* Name;
  // Prepares the folder, which holds TOLVAR.DAT (ours) and its unpacked
  // folder "dir".
  std::function<void(const std::filesystem::path&)> Prepare;
  // One string for the whole command line, with paths relative to the case's folder.
  const char* Arguments;
  // 1 when a file or folder is at fault, 2 when the command line is. The test demands a single
  // line of error text for 1 only.
  int Status;
  const char* Message;  // the one line on standard error, in full
};
// GoogleTest finds this by the argument's type and prints the case's name with it, so it has to
// stay in the same namespace as BadInput.
void PrintTo(const BadInput& c, std::ostream* out) { *out << c.Name; }

void Replace(const std::filesystem::path& file, const std::string& from, const std::string& to)
{
  std::string text = ReadFileBytes(file);
  // Changes the first match only. If the text is not there, find gives npos and replace throws
  // std::out_of_range, so a row that no longer fits the artwork's tables fails instead of running
  // on unspoiled input.
  text.replace(text.find(from), from.size(), to);
  WriteFileBytes(file, text);
}

const BadInput kBadInputs[] = {
    {"ADataFileOneByteShort", [](auto& f) { WriteFileBytes(f / "short.dat", std::string(DataFileSize - 1, '\0')); },
     "unpack short.dat new", 1, "short.dat: 869,271 bytes long; a data file is exactly 869,272 bytes"},
    {"ADataFileOneByteLong", [](auto& f) { WriteFileBytes(f / "long.dat", std::string(DataFileSize + 1, '\0')); },
     "scores long.dat", 1, "long.dat: 869,273 bytes long; a data file is exactly 869,272 bytes"},
    {"AMissingDataFile", [](auto&) {}, "unpack none.dat new", 1, "none.dat: no such file"},
    {"UnpackingIntoAFolderThatHoldsFiles", [](auto&) {}, "unpack TOLVAR.DAT dir", 1,
     "dir: is not empty; unpack into a new or empty folder"},
    {"UnpackingIntoAFile", [](auto&) {}, "unpack TOLVAR.DAT TOLVAR.DAT", 1, "TOLVAR.DAT: exists and is not a folder"},
    {"UnpackingIntoAMissingFoldersFolder", [](auto&) {}, "unpack TOLVAR.DAT no/such/dir", 1,
     "no/such/dir: cannot be made: no folder "},
    {"AMissingPNG", [](auto& f) { std::filesystem::remove(f / "dir" / "font.png"); }, "pack dir out.dat", 1,
     "dir/font.png: missing from the unpacked folder"},
    {"AMissingTable", [](auto& f) { std::filesystem::remove(f / "dir" / "best-scores.txt"); }, "pack dir out.dat", 1,
     "dir/best-scores.txt: missing from the unpacked folder"},
    {"AMissingFolder", [](auto&) {}, "pack nodir out.dat", 1, "nodir: no such folder"},
    {"APNGOfTheWrongSize",
     [](auto& f) {
       // The pixel count agrees with the stated size, so the width, one column short, is what the
       // tool has to object to.
       WritePalettePng(f / "dir" / "menu.png", {319, 200, std::vector<std::uint8_t>(319 * 200), {{0, 0, 0}}}, 8);
     },
     "pack dir out.dat", 1, "dir/menu.png: 319 × 200 pixels; expected 320 × 200"},
    {"AnRGBPNG",
     [](auto& f) {
       // The size is right for a level, which leaves the kind of image as the only thing wrong.
       WriteRgbPng(f / "dir" / "level-07.png", {220, 160, std::vector<std::uint8_t>(220 * 160 * 3)});
     },
     "pack dir out.dat", 1, "dir/level-07.png: an RGB image, not an indexed (palette) image"},
    {"APixelBeyondThePalette",
     [](auto& f) {
       IndexedImage image{97, 97, std::vector<std::uint8_t>(97 * 97), {{0, 0, 0}, {255, 255, 255}}};
       // Offset 97 × 3 + 5 is column 5 of row 3, the (5, 3) of the message. The palette has
       // entries 0 and 1, so 2 is the first value beyond it.
       image.Pixels[97 * 3 + 5] = 2;
       WritePalettePng(f / "dir" / "font.png", image, 2);
     },
     "pack dir out.dat", 1, "dir/font.png: pixel (5, 3) is colour 2 but the palette has only 2 entries"},
    {"APngClaimingAMillionByAMillionPixels",
     [](auto& f) { WriteHugeClaimingPng(f / "dir" / "menu.png", 1'000'000, 1'000'000); }, "pack dir out.dat", 1,
     "dir/menu.png: 1000000 × 1000000 pixels; expected 320 × 200"},
    {"TextForAPNG", [](auto& f) { WriteFileBytes(f / "dir" / "sheet.png", "not a picture"); }, "pack dir out.dat", 1,
     "dir/sheet.png: not a PNG file"},
    {"ANameOf26Characters",
     [](auto& f) { Replace(f / "dir" / "best-scores.txt", "\"Zoë\"", "\"abcdefghijklmnopqrstuvwxyz\""); },
     "pack dir out.dat", 1, "dir/best-scores.txt line 5: a name of 26 characters; at most 25"},
    {"ACharacterOutsideCodePage437", [](auto& f) { Replace(f / "dir" / "best-scores.txt", "\"Zoë\"", "\"Zoē\""); },
     "pack dir out.dat", 1, "dir/best-scores.txt line 5: 'ē' is not a character of code page 437"},
    {"AScoreTooHigh", [](auto& f) { Replace(f / "dir" / "best-scores.txt", "   600 ", " 65536 "); }, "pack dir out.dat",
     1, "dir/best-scores.txt line 5: score 65536 is not 0 to 65535"},
    {"AnEntryMissing", [](auto& f) { Replace(f / "dir" / "best-scores.txt", "10    40 \"Femke\"\n", ""); },
     "pack dir out.dat", 1, "dir/best-scores.txt: holds 9 entries; the table has ten"},
    {"ADamagedRawBytesLine", [](auto& f) { Replace(f / "dir" / "raw-bytes.txt", "name 2 04", "name 2 4g"); },
     "pack dir out.dat", 1, "dir/raw-bytes.txt line 14: '4g' is not a number from 0 to 255"},
    {"AnOutputInAMissingFolder", [](auto&) {}, "pack dir no/such/out.dat", 1,
     "no/such/out.dat: cannot be written: no folder no/such"},
    {"AnOutputThatIsAFolder", [](auto&) {}, "make dir --force", 1, "dir: is a folder, not a file"},
    {"AnUnknownCommand", [](auto&) {}, "paint TOLVAR.DAT", 2, "unknown command paint"},
    {"TooManyOperands", [](auto&) {}, "unpack TOLVAR.DAT dir more", 2, "unpack takes FILE and DIR"},
};

class BadInputTest : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputTest, OneClearLineAFailingStatusAndNoOutputLeftBehind)
{
  const BadInput& c = GetParam();
  const TempDir folder;
  WriteArtworkDataFile(folder / "TOLVAR.DAT");
  // An ASSERT, because most Prepare steps and commands need the unpacked folder; without it the
  // failures that follow would mislead.
  ASSERT_EQ(RunTool(folder.Path(), "unpack TOLVAR.DAT dir").Status, 0);
  c.Prepare(folder.Path());
  // Taken after Prepare, so what that step added or removed is part of the starting state and a
  // difference later is the tool's doing.
  const std::set<std::string> before = FolderListing(folder.Path());
  const ToolRun run = RunTool(folder.Path(), c.Arguments);
  EXPECT_EQ(run.Status, c.Status);
  const std::string firstLine = run.Err.substr(0, run.Err.find('\n'));
  // A file the tool names in the folder it was given is joined to it as
  // the system joins paths (dir\font.png on Windows).
  std::string message = c.Message;
  // Only the separator after dir is changed. Paths that the case types itself, such as
  // no/such/dir, are expected back as typed.
  if (message.starts_with("dir/")) message[3] = static_cast<char>(std::filesystem::path::preferred_separator);
  // With position 0 rfind can match at the start only, so this is a test for a prefix. The row for
  // no/such/dir uses that: its message stops before the name of the folder.
  EXPECT_EQ(firstLine.rfind("tolvar-data: " + message, 0), 0u) << run.Err;
  if (c.Status == 1) {
    // The first line break must be the last character. Empty error text would pass here, since
    // both sides are then npos, but it fails the prefix check above.
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << "more than one line";
  }
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(FolderListing(folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Inputs, BadInputTest, ::testing::ValuesIn(kBadInputs), CaseName());

TEST(BadInput, AFailedPackLeavesAnExistingFileAsItWas)
{
  const TempDir folder;
  WriteArtworkDataFile(folder / "TOLVAR.DAT");
  ASSERT_EQ(RunTool(folder.Path(), "unpack TOLVAR.DAT dir").Status, 0);
  WriteFileBytes(folder / "dir" / "level-15.png", "broken");
  // With --force the existing file is no obstacle, so the broken picture is what stops the pack,
  // and the old bytes must still be there afterwards.
  const ToolRun run = RunTool(folder.Path(), "pack dir TOLVAR.DAT --force");
  EXPECT_EQ(run.Status, 1);
  // The path as the system writes it (dir\level-15.png on Windows).
  EXPECT_EQ(run.Err, "tolvar-data: " + (std::filesystem::path("dir") / "level-15.png").string() + ": not a PNG file\n");
  EXPECT_EQ(ReadFileBytes(folder / "TOLVAR.DAT"), ArtworkDataFileBytes());
  // Without --force pack refuses, as make does, before reading anything.
  const ToolRun refused = RunTool(folder.Path(), "pack dir TOLVAR.DAT");
  EXPECT_EQ(refused.Status, 1);
  // The broken picture is still in dir, so a complaint about the output file shows that it is
  // checked before that picture.
  EXPECT_NE(refused.Err.find("TOLVAR.DAT: already exists"), std::string::npos) << refused.Err;
}

TEST(BadInput, UnpackIntoAnEmptyFolderFillsIt)
{
  const TempDir folder;
  WriteArtworkDataFile(folder / "TOLVAR.DAT");
  std::filesystem::create_directory(folder / "empty");
  const ToolRun run = RunTool(folder.Path(), "unpack TOLVAR.DAT empty");
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(FolderListing(folder / "empty").size(), 23u);
  // The listing goes into subfolders: TOLVAR.DAT and the folder itself are the 2, and the 23
  // unpacked entries are counted again inside it.
  EXPECT_EQ(FolderListing(folder.Path()).size(), 2u + 23u);
}

}  // namespace
}  // namespace tolvar::testing
