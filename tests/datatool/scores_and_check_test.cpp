/*
 * Runs the tool's scores and check commands on our artwork file after changing chosen bytes of it,
 * and compares the whole output with the expected text. Score entries are changed by taking the
 * table out with BestScoresOf and putting it back with PutBestScores; without the second step the
 * file would keep its old entries.
 */
#include <gtest/gtest.h>

#include <functional>

#include "datafile/layout.h"
#include "datatool/run_tool.h"
#include "support/artwork_data_file.h"
#include "support/case_name.h"
#include "support/score_table.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

TEST(ScoresCommand, PrintsTheTableWithItsNamesInUtf8)
{
  const TempDir folder;
  std::string bytes = ArtworkDataFileBytes();
  // Entry 10: a name whose length byte claims 30 shows its 25 characters.
  BestScoreTable table = BestScoresOf(bytes);
  BestScoreEntry& tenth = table[9];
  tenth.Name.Length = 30;
  // Two literals, because a hex escape takes in every hex digit after it: "\x01a" would be read as
  // one character. The parts hold 9 and 16 characters, together the 25 of the field.
  const std::string_view characters =
      "\x8Fngstr\x94m\x01"
      "abcdefghijklmnop";
  ASSERT_EQ(characters.size(), tenth.Name.Chars.size());
  std::copy(characters.begin(), characters.end(), tenth.Name.Chars.begin());
  tenth.Score = 12345;
  PutBestScores(bytes, table);
  WriteFileBytes(folder / "TOLVAR.DAT", bytes);
  const ToolRun run = RunTool(folder.Path(), "scores TOLVAR.DAT");
  EXPECT_EQ(run.Status, 0) << run.Err;
  // Bytes 0x8F and 0x94 come out as Å and ö in UTF-8, and the control character 1 as the four
  // visible characters \x01.
  EXPECT_EQ(run.Out,
            " 1.   600  Zoë\n"
            " 2.   500  René\n"
            " 3.   420  Daan\n"
            " 4.   350  Ångström\n"
            " 5.   280  Sanne\n"
            " 6.   220  Bram\n"
            " 7.   160  Noëlle\n"
            " 8.   110  Joost\n"
            " 9.    70  Françoise\n"
            "10. 12345  \xC3\x85ngstr\xC3\xB6m\\x01abcdefghijklmnop\n");
}

// Damage changes the bytes of a good file in place; Report is the full output, so an extra line
// fails the test as well as a missing one.
struct CheckCase {
  const char* Name;
  std::function<void(std::string&)> Damage;
  int Status;
  std::string Report;
};
void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.Name; }

class CheckCommandTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckCommandTest, ReportsTheLengthAndEveryOddity)
{
  const CheckCase& c = GetParam();
  const TempDir folder;
  std::string bytes = ArtworkDataFileBytes();
  c.Damage(bytes);
  WriteFileBytes(folder / "TOLVAR.DAT", bytes);
  const ToolRun run = RunTool(folder.Path(), "check TOLVAR.DAT");
  EXPECT_EQ(run.Status, c.Status);
  EXPECT_EQ(run.Out, c.Report);
}

INSTANTIATE_TEST_SUITE_P(Files, CheckCommandTest,
                         ::testing::Values(CheckCase{"OurFile", [](std::string&) {}, 0,
                                                     "TOLVAR.DAT: 869,272 bytes, the right length\nnothing odd\n"},
                                           CheckCase{
                                               "AByteTooFew", [](std::string& b) { b.pop_back(); }, 1,
                                               "TOLVAR.DAT: 869,271 bytes, expected 869,272: the game refuses it\n"},
                                           CheckCase{"OddValues",
                                                     [](std::string& b) {
                                                       // Three bytes a register, so + 1 is the green of
                                                       // register 17.
                                                       b[LevelRecordOffset(3) + 3 * 17 + 1] = 97;
                                                       // The blue of register 255 is the last byte of the
                                                       // palette. 200 needs the cast, as it doesn't fit a
                                                       // signed char.
                                                       b[BestScorePictureOffset + 3 * 255 + 2] = static_cast<char>(200);
                                                       BestScoreTable table = BestScoresOf(b);
                                                       table[3].Name.Length = 26;
                                                       // Index 6 is entry 7. Its 255 passes the 220 of
                                                       // entry 6 just above it, which gives one line in the
                                                       // report; such oddities leave the status at 0.
                                                       table[6].Score = 255;  // was 160
                                                       PutBestScores(b, table);
                                                     },
                                                     0,
                                                     "TOLVAR.DAT: 869,272 bytes, the right length\n"
                                                     "palette of best-scores: register 255 blue is 200, above 63\n"
                                                     "palette of level-03: register 17 green is 97, above 63\n"
                                                     "best score 4: name length 26, above 25\n"
                                                     "best scores out of order: 7 (255) is higher than 6 (220)\n"}),
                         CaseName());

}  // namespace
}  // namespace tolvar::testing
