/*
 * Runs the make command in a fresh temporary folder for each test, then judges it by exit status,
 * printed text, file bytes and folder listing. The expected bytes come from ArtworkDataFileBytes,
 * so the command and the library's artwork are held to the same result. The refusal cases share
 * one parameterised body, which plants a file first and checks that it survives.
 */
#include <gtest/gtest.h>

#include "datafile/layout.h"
#include "datatool/run_tool.h"
#include "support/artwork_data_file.h"
#include "support/case_name.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

TEST(MakeCommand, WritesTheSameFullLengthFileOnEveryRun)
{
  const TempDir folder;
  const ToolRun first = RunTool(folder.Path(), "make");
  ASSERT_EQ(first.Status, 0) << first.Err;
  EXPECT_EQ(first.Err, "");
  const std::string made = ReadFileBytes(folder / "TOLVAR.DAT");
  EXPECT_EQ(made.size(), DataFileSize);

  const ToolRun second = RunTool(folder.Path(), "make again.dat");
  ASSERT_EQ(second.Status, 0) << second.Err;
  // Equal bytes from two separate runs show that nothing of the run itself, such as its time or
  // the output name, gets into the file.
  EXPECT_EQ(ReadFileBytes(folder / "again.dat"), made);
  // The library's artwork, which other tests use, is the program's.
  EXPECT_EQ(ArtworkDataFileBytes(), made);
  EXPECT_EQ(FolderListing(folder.Path()), (std::set<std::string>{"TOLVAR.DAT", "again.dat"}));
}

TEST(MakeCommand, LettersInTheLanguageAskedAndInDutchWithoutOne)
{
  const TempDir folder;
  // The option is tried before and after the file name, and with a space and with an equals sign.
  // Each line writes a different file, so no run meets one that exists already.
  for (const char* line : {"make", "make --language nl nl.dat", "make en.dat --language=en"}) {
    const ToolRun run = RunTool(folder.Path(), line);
    ASSERT_EQ(run.Status, 0) << line << ": " << run.Err;
    EXPECT_EQ(run.Out + run.Err, "") << line;
  }
  EXPECT_EQ(ReadFileBytes(folder / "TOLVAR.DAT"), ArtworkDataFileBytes(art::Language::Dutch));
  EXPECT_EQ(ReadFileBytes(folder / "nl.dat"), ArtworkDataFileBytes(art::Language::Dutch));
  const std::string english = ReadFileBytes(folder / "en.dat");
  EXPECT_EQ(english, ArtworkDataFileBytes(art::Language::English));
  EXPECT_EQ(english.size(), DataFileSize);
  // Without this, two languages that came out identical would pass the checks above.
  EXPECT_NE(english, ReadFileBytes(folder / "TOLVAR.DAT"));
}

struct ExistingFileCase {
  const char* Name;
  const char* File;
};
// GoogleTest finds this overload by argument-dependent lookup and shows the case's name in place
// of raw bytes.
void PrintTo(const ExistingFileCase& c, std::ostream* out) { *out << c.Name; }

class MakeCommandRefusalTest : public ::testing::TestWithParam<ExistingFileCase> {};

// A player's scores live in the file, whatever its name's letter case.
TEST_P(MakeCommandRefusalTest, RefusesToReplaceAFileWithoutForce)
{
  const std::string existing = GetParam().File;
  const TempDir folder;
  WriteFileBytes(folder / existing, "the player's own file");
  const ToolRun run = RunTool(folder.Path(), "make");
  EXPECT_EQ(run.Status, 1);
  // The message must spell the name as it stands in the folder: for LowerCase that is tolvar.dat,
  // though the command was given no name.
  EXPECT_NE(run.Err.find(existing + ": already exists"), std::string::npos) << run.Err;
  EXPECT_NE(run.Err.find("--force"), std::string::npos) << run.Err;
  EXPECT_EQ(ReadFileBytes(folder / existing), "the player's own file");
  // Where file names are case-sensitive, a missed match would show here as a second file beside
  // the first.
  EXPECT_EQ(FolderListing(folder.Path()), std::set<std::string>{existing});
}

INSTANTIATE_TEST_SUITE_P(MakeCommand, MakeCommandRefusalTest,
                         ::testing::Values(ExistingFileCase{"UpperCase", "TOLVAR.DAT"},
                                           ExistingFileCase{"LowerCase", "tolvar.dat"},
                                           ExistingFileCase{"MixedCase", "Tolvar.Dat"}),
                         CaseName());

TEST(MakeCommand, ReplacesAFileWithForce)
{
  const TempDir folder;
  WriteFileBytes(folder / "TOLVAR.DAT", "old");
  const ToolRun run = RunTool(folder.Path(), "make --force");
  ASSERT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(ReadFileBytes(folder / "TOLVAR.DAT"), ArtworkDataFileBytes());
  EXPECT_EQ(FolderListing(folder.Path()), std::set<std::string>{"TOLVAR.DAT"});
}

}  // namespace
}  // namespace tolvar::testing
