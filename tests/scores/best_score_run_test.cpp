// A whole run through tolvar-run: the autopilot plays a game that scores, a
// name with letters of code page 437 is typed, and the next run shows it;
// all on our own data file.
#include <gtest/gtest.h>

#include "datafile/layout.h"
#include "support/artwork_data_file.h"
#include "support/runner.h"
#include "support/score_table.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

// The run changed nothing of the file but the best-score table.
void ExpectOnlyTheTableChanged(const std::string& before, const std::string& after)
{
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.substr(0, BestScoreTableOffset), before.substr(0, BestScoreTableOffset));
  EXPECT_EQ(after.substr(InformationPictureOffset), before.substr(InformationPictureOffset));
}

TEST(BestScoreRun, ANewScoreReachesTheFileAndTheNextRunShowsIt)
{
  TempDir dir;
  WriteArtworkDataFile(dir / "TOLVAR.DAT");
  const std::string before = ReadFileBytes(dir / "TOLVAR.DAT");
  WriteFileBytes(dir / "play.txt",
                 "wait 1000\nkey s\n"
                 "await\nkey x        # the key after the game\n"
                 "await\ntype Zo\xC3\xAB Ren\xC3\xA9\nkey Enter\n"
                 "await\nkey x        # the key after the table\n"
                 "await\nkey d\n");
  const RunnerResult played = RunRunner(dir, "--seed 11 --autopilot --script play.txt");
  ASSERT_EQ(played.Status, 0) << played.Output;

  // Only the table changed: the autopilot's win heads it with its name.
  const std::string after = ReadFileBytes(dir / "TOLVAR.DAT");
  ExpectOnlyTheTableChanged(before, after);
  const BestScoreTable table = BestScoresOf(after);
  EXPECT_EQ(table[0].Name.Str(), "Zo\x89 Ren\x82");
  EXPECT_EQ(table[0].Score, 2250);
  // The old first entry is now second.
  EXPECT_EQ(EntryBytes(table[1]), EntryBytes(BestScoresOf(before)[0]));

  WriteFileBytes(dir / "look.txt", "wait 1000\nkey b\nwait 2500\nscreen table.scr\nkey x\nwait 2000\nkey d\n");
  const RunnerResult looked = RunRunner(dir, "--script look.txt");
  ASSERT_EQ(looked.Status, 0) << looked.Output;
  const std::string screen = ReadFileBytes(dir / "table.scr");
  ASSERT_EQ(screen.size(), 64'000u);
  // Row 1 (y 101..105): eight glyphs of the name from x 61, all in 17 on 7.
  int ink = 0;
  for (int y = 101; y <= 105; ++y) {
    for (int k = 0; k < 8; ++k) {
      for (int c = 0; c < 5; ++c) {
        const auto pixel = static_cast<std::uint8_t>(screen[static_cast<std::size_t>(y * 320 + 61 + 6 * k + c)]);
        EXPECT_TRUE(pixel == 17 || pixel == 7) << k << "," << y << ": " << int{pixel};
        ink += pixel == 17;
      }
    }
  }
  EXPECT_GT(ink, 0);
}

// Closing the window on the win box: the game is over, so its score stays,
// with no name, and the table gains no other entry.
TEST(BestScoreRun, AQuitOnTheEndOfGameBoxKeepsTheScoreWithNoName)
{
  TempDir dir;
  WriteArtworkDataFile(dir / "TOLVAR.DAT");
  const std::string before = ReadFileBytes(dir / "TOLVAR.DAT");
  WriteFileBytes(dir / "play.txt", "wait 1000\nkey s\nawait\nquit\n");
  const RunnerResult played = RunRunner(dir, "--seed 11 --autopilot --script play.txt");
  ASSERT_EQ(played.Status, 0) << played.Output;

  const std::string after = ReadFileBytes(dir / "TOLVAR.DAT");
  ExpectOnlyTheTableChanged(before, after);
  const BestScoreTable table = BestScoresOf(after);
  const BestScoreTable old = BestScoresOf(before);
  EXPECT_EQ(table[0].Name.Length, 0);
  EXPECT_EQ(table[0].Score, 2250);
  // Everything else moved down one place; the old tenth is gone.
  for (std::size_t place = 1; place < table.size(); ++place) {
    EXPECT_EQ(EntryBytes(table[place]), EntryBytes(old[place - 1])) << "entry " << place + 1;
  }
}

}  // namespace
}  // namespace tolvar::testing
