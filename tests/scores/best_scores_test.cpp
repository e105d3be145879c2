// Entering and showing best scores, on a real data file and the headless
// host, with the keys typed one by one.
#include <gtest/gtest.h>

#include "datafile/layout.h"
#include "datafile/resident.h"
#include "frame/startup.h"
#include "game/game_state.h"
#include "keys/key_names.h"
#include "machine/machine.h"
#include "machine/video.h"
#include "scores/best_scores.h"
#include "scores/new_best_scores.h"
#include "support/case_name.h"
#include "support/key_feeder.h"
#include "support/pattern_data_file.h"
#include "support/score_table.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

// What one call of EnterBestScore or ShowBestScores saw and did.
struct Call {
  BestScoreTable TableBefore{};
  std::uint16_t Score = 0;
  bool Show = false;
  // Stays false when ShowBestScores is called or a quit ends the call.
  bool Result = false;
  BestScoreTable TableAfter{};
  // This and the two fields below are filled only when the call returns; after a quit they keep
  // their initial values.
  std::string ScreenAfter;
  Palette DacAfter{};
  std::size_t DacWritesDuring = 0;
};
// CallProgram takes no arguments, so its input and its findings both pass through this global. It
// is reset before each run, or one test would see another's results.
Call gCall;

// The program the machine runs: it starts up, puts the test's table and score in place, makes the
// one call and copies out what it left before ShutDown. A quit takes the catch path and is thrown
// on, so machine.Run still sees it.
void CallProgram()
{
  // New entries outlive a run within the test process; one left over from an earlier test would be
  // placed into this test's file too.
  ClearNewBestScores();
  StartUp();
  // Set after StartUp, so that nothing the startup does can replace the test's values.
  GameState.BestScores = gCall.TableBefore;
  GameState.Score = gCall.Score;
  Machine& machine = CurrentMachine();
  // Recording begins here, on an emptied list, so that palette writes made by StartUp are not
  // counted as the call's.
  machine.Ports.Recording = true;
  machine.Ports.Writes.clear();
  try {
    if (gCall.Show) {
      ShowBestScores();
    } else {
      gCall.Result = EnterBestScore();
    }
  } catch (const QuitRequested&) {
    // The table is saved before ShutDown here too, since a quit must keep the score and the tests
    // look at it.
    gCall.TableAfter = GameState.BestScores;
    ShutDown();
    throw;
  }
  // 0x3C9 is the VGA palette data port, which takes one byte per colour component. The comparison
  // adds 1 for a write there and 0 for another port.
  for (const PortWrite& w : machine.Ports.Writes) gCall.DacWritesDuring += w.Port == 0x3C9;
  gCall.TableAfter = GameState.BestScores;
  gCall.ScreenAfter.assign(reinterpret_cast<const char*>(ScreenMemory()), kScreenBytes);
  gCall.DacAfter = machine.Dac.Registers;
  ShutDown();
}

// Builds a table whose names tell the original places, "P1" for the first and so on, so a test can
// see which row moved where. Rows past the given scores stay empty; more scores than the table has
// rows would index past its end.
BestScoreTable Table(std::initializer_list<int> scores)
{
  BestScoreTable table{};
  int i = 0;
  for (const int score : scores) {
    table[static_cast<std::size_t>(i)].Name =
        ShortString<kNameCapacity>::From(std::string("P").append(std::to_string(i + 1)));
    table[static_cast<std::size_t>(i)].Score = static_cast<std::uint16_t>(score);
    ++i;
  }
  return table;
}

// Widens the scores to int so that a whole table compares with a plain list in one check.
std::vector<int> Scores(const BestScoreTable& table)
{
  std::vector<int> scores;
  for (const BestScoreEntry& e : table) scores.push_back(e.Score);
  return scores;
}

class BestScoresTest : public ::testing::Test {
 protected:
  BestScoresTest() { WritePatternDataFile(dir_ / "TOLVAR.DAT"); }

  // The table in the data file too: the shutdown places the new entry
  // into the table the file holds.
  void WriteTable(const BestScoreTable& table)
  {
    // Starts from the full pattern file, so only the table differs from what the constructor
    // wrote.
    std::string file = PatternDataFile();
    PutBestScores(file, table);
    WriteFileBytes(dir_ / "TOLVAR.DAT", file);
  }

  // Plays one call on a fresh host and machine, with the keys queued in feeder_ beforehand, and
  // returns the exit status. With show set, the score is not used.
  int Run(const BestScoreTable& table, std::uint16_t score, bool show = false)
  {
    // File and memory must begin with the same table, or the entry placed at shutdown could land
    // elsewhere than the one in memory.
    WriteTable(table);
    gCall = {};
    gCall.TableBefore = table;
    gCall.Score = score;
    gCall.Show = show;
    HeadlessHost host({}, HeadlessOptions{.EchoConsole = false});
    Machine machine(host, MachineConfig{.CurrentDirectory = dir_.Path()});
    feeder_.Attach(host);
    const int status = machine.Run(CallProgram);
    // Counted after the program has ended but while the machine still exists; a block not given
    // back shows as a count above 0.
    heapBlocksAfter_ = machine.Memory.BlocksInUse();
    return status;
  }

  std::uint8_t Pixel(int x, int y) const { return static_cast<std::uint8_t>(gCall.ScreenAfter[y * 320 + x]); }
  std::uint8_t PixelBefore(std::size_t key, int x, int y) const
  {
    return static_cast<std::uint8_t>(feeder_.ScreenBefore(key)[y * 320 + x]);
  }
  // Whether any pixel of text row p (y 92 + 9p .. +4, x from..to) has `ink`.
  bool RowHasInk(const std::string& screen, int p, int from, int to, std::uint8_t ink) const
  {
    // The screen holds one byte per pixel, 320 to a line. Row 2, for example, covers y 110 to 114.
    for (int y = 92 + 9 * p; y < 97 + 9 * p; ++y)
      for (int x = from; x <= to; ++x)
        if (static_cast<std::uint8_t>(screen[y * 320 + x]) == ink) return true;
    return false;
  }

  TempDir dir_;
  KeyFeeder feeder_;
  // Not 0 at first, so a check for 0 can pass only once Run has stored a real count.
  std::size_t heapBlocksAfter_ = 99;
};

struct PlaceCase {
  const char* Name;
  BestScoreTable Before;
  std::uint16_t Score;
  bool Enters;
  std::vector<int> After;
  int Place;  // 1-based; 0 when it does not enter
};
void PrintTo(const PlaceCase& c, std::ostream* out) { *out << c.Name; }

// Scores falling from 100 to 20, two of them equal.
BestScoreTable Falling() { return Table({100, 90, 90, 80, 70, 60, 50, 40, 30, 20}); }

class BestScorePlaceTest : public BestScoresTest, public ::testing::WithParamInterface<PlaceCase> {};

// Each case queues a name, Enter and a last key. An entering score must use them all; one that
// does not enter must leave them all untouched.
TEST_P(BestScorePlaceTest, WhereANewScoreGoes)
{
  const PlaceCase& c = GetParam();
  feeder_.AddText("Ren\x82");
  feeder_.Add(KeystrokeFor(NamedKey::Enter));
  feeder_.AddText("x");
  EXPECT_EQ(Run(c.Before, c.Score), 0);
  EXPECT_EQ(gCall.Result, c.Enters);
  EXPECT_EQ(Scores(gCall.TableAfter), c.After);
  if (c.Enters) {
    EXPECT_EQ(gCall.TableAfter[static_cast<std::size_t>(c.Place - 1)].Name.Str(), "Ren\x82");
    EXPECT_EQ(gCall.DacAfter, BlackPalette);
    EXPECT_TRUE(feeder_.Done());
    // The entries that moved down keep their names.
    for (int i = c.Place; i < 10; ++i) {
      // With Place 4, index 4 must hold the old index 3, "P4". With Place 10 nothing below is left
      // to check.
      EXPECT_EQ(gCall.TableAfter[static_cast<std::size_t>(i)].Name.Str(),
                c.Before[static_cast<std::size_t>(i - 1)].Name.Str())
          << i;
    }
  } else {
    EXPECT_EQ(gCall.DacWritesDuring, 0u);  // no fade
    EXPECT_EQ(feeder_.Typed(), 0u);        // no key read
    EXPECT_EQ(gCall.ScreenAfter.substr(0, 200), std::string(200, '\0'));
  }
  EXPECT_EQ(heapBlocksAfter_, 0u);
}

// A score must beat the tenth to enter: against 20, another 20 stays out and 25 takes place 10. An
// equal score goes below those already there, so 90 after 100, 90, 90 takes place 4 and the old 20
// drops off.
INSTANTIATE_TEST_SUITE_P(
    Scores, BestScorePlaceTest,
    ::testing::Values(PlaceCase{"EqualToTheTenth", Falling(), 20, false, {100, 90, 90, 80, 70, 60, 50, 40, 30, 20}, 0},
                      PlaceCase{"ZeroOnAnEmptyTable", BestScoreTable{}, 0, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0},
                      PlaceCase{"OneOnAnEmptyTable", BestScoreTable{}, 1, true, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1},
                      PlaceCase{"BelowTheEqualOnes", Falling(), 90, true, {100, 90, 90, 90, 80, 70, 60, 50, 40, 30}, 4},
                      PlaceCase{
                          "AboveTheTenthOnly", Falling(), 25, true, {100, 90, 90, 80, 70, 60, 50, 40, 30, 25}, 10},
                      PlaceCase{"AboveTheFirst", Falling(), 2250, true, {2250, 100, 90, 90, 80, 70, 60, 50, 40, 30}, 1},
                      PlaceCase{"UnsignedCompare",
                                Table({65535, 65535, 65535, 65535, 65535, 65535, 65535, 65535, 65535, 40000}),
                                50000,
                                true,
                                {65535, 65535, 65535, 65535, 65535, 65535, 65535, 65535, 65535, 50000},
                                10}),
    CaseName());

TEST_F(BestScoresTest, TheNewRowShowsItsScoreInColour14WhileTheOthersAreIn17)
{
  feeder_.AddText("Z");
  feeder_.Add(KeystrokeFor(NamedKey::Enter));
  feeder_.AddText("x");
  ASSERT_EQ(Run(Table({100, 90, 90, 80, 70, 60, 50, 40, 30, 20}), 90), 0);
  // The screen as the first key, the Z, is about to be read: the row is in place but its name is
  // still empty.
  const std::string& beforeTyping = feeder_.ScreenBefore(0);
  // Each glyph cell drawn is all paper 7 and ink: 14 for the new score,
  // 17 for the other rows' names and scores.
  const auto cellsIn = [&](int p, int x, int cells, std::uint8_t ink) {
    // Glyphs stand 6 pixels apart and are 5 wide; the column between two glyphs is not checked.
    for (int k = 0; k < cells; ++k)
      for (int y = 92 + 9 * p; y < 97 + 9 * p; ++y)
        for (int c = 0; c < 5; ++c) {
          const auto pixel = static_cast<std::uint8_t>(beforeTyping[y * 320 + x + 6 * k + c]);
          if (pixel != 7 && pixel != ink) return false;
        }
    return true;
  };
  for (int p = 1; p <= 10; ++p) {
    // The score field is five cells from x 230. The new 90 lands in row 4, below the two equal
    // ones.
    EXPECT_TRUE(cellsIn(p, 230, 5, p == 4 ? 14 : 17)) << p;
    if (p != 4) {
      EXPECT_TRUE(cellsIn(p, 61, 2, 17)) << p;  // names "P1" to "P9"
    }
  }
  // The new row's name place shows only the cursor bar before typing.
  const std::string picture = PatternDataFile().substr(BestScorePictureOffset + 768, 64'000);
  // Row 4 starts at y 92 + 36 = 128, and 25 cells from x 61 end at 61 + 24 * 6 + 4 = 209. The bar
  // is the bottom line of the first cell; elsewhere the background picture must show unchanged.
  for (int x = 61; x <= 209; ++x) {
    for (int y = 128; y <= 132; ++y) {
      const bool bar = y == 132 && x <= 65;
      EXPECT_EQ(static_cast<std::uint8_t>(beforeTyping[y * 320 + x]),
                bar ? 9 : static_cast<std::uint8_t>(picture[static_cast<std::size_t>(y * 320 + x)]))
          << x << "," << y;
    }
  }
}

TEST_F(BestScoresTest, ShowingTheTableDrawsAtMost25CharactersOfAName)
{
  BestScoreTable table = Table({500, 400, 300, 200, 100, 90, 80, 70, 60, 50});
  table[1].Name.Length = 200;  // a damaged length byte
  table[1].Name.Chars.fill('W');
  feeder_.AddText("x");
  ASSERT_EQ(Run(table, 0, true), 0);
  const std::string& shown = feeder_.ScreenBefore(0);
  const std::string picture = PatternDataFile().substr(BestScorePictureOffset + 768, 64'000);
  // 25 glyphs span x 61..209; the picture shows from x 210 on, up to the score.
  EXPECT_TRUE(RowHasInk(shown, 2, 61, 209, 17));
  // These are the lines of row 2, the damaged one, in the gap between the last allowed glyph and
  // the score at x 230. A 26th character would start at x 211 and spoil it.
  for (int y = 110; y <= 114; ++y)
    for (int x = 210; x < 230; ++x) EXPECT_EQ(shown[y * 320 + x], picture[static_cast<std::size_t>(y * 320 + x)]) << x;
  EXPECT_EQ(gCall.TableAfter[1].Name.Length, 200);  // the stored bytes stay as they were
  EXPECT_EQ(gCall.DacAfter, BlackPalette);
}

TEST_F(BestScoresTest, AQuitWhileTypingKeepsTheScoreWithTheNameSoFar)
{
  feeder_.AddText("Jan");  // then the keys run out and the host asks to quit
  const BestScoreTable before = Table({100, 90, 90, 80, 70, 60, 50, 40, 30, 20});
  // 85 goes between 90 and 80, at place 4, and pushes "P4" to place 5.
  ASSERT_EQ(Run(before, 85), 0);
  EXPECT_EQ(Scores(gCall.TableAfter), (std::vector<int>{100, 90, 90, 85, 80, 70, 60, 50, 40, 30}));
  EXPECT_EQ(gCall.TableAfter[3].Name.Str(), "Jan");
  EXPECT_EQ(gCall.TableAfter[4].Name.Str(), "P4");  // moved, not doubled
  // ShutDown wrote that table.
  const std::string file = ReadFileBytes(dir_ / "TOLVAR.DAT");
  EXPECT_EQ(BestScoresOf(file)[3].Name.Str(), "Jan");
  EXPECT_EQ(BestScoresOf(file)[4].Name.Str(), "P4");
}

TEST_F(BestScoresTest, AQuitDuringTheFadeKeepsTheScoreWithAnEmptyName)
{
  // Repeats the steps of Run by hand, because the quit has to be set on the host before the
  // machine starts and no keys are fed.
  gCall = {};
  gCall.TableBefore = Table({100, 90, 90, 80, 70, 60, 50, 40, 30, 20});
  WriteTable(gCall.TableBefore);
  gCall.Score = 1000;
  HeadlessHost host({}, HeadlessOptions{.EchoConsole = false});
  Machine machine(host, MachineConfig{.CurrentDirectory = dir_.Path()});
  // Machine time, not real time, so the quit comes at the same point in every run.
  host.At(300 * kNsPerMs, [](MachineLink& link) { link.RequestQuit(); });
  ASSERT_EQ(machine.Run(CallProgram), 0);
  EXPECT_EQ(Scores(gCall.TableAfter), (std::vector<int>{1000, 100, 90, 90, 80, 70, 60, 50, 40, 30}));
  EXPECT_EQ(gCall.TableAfter[0].Name.Str(), "");
  EXPECT_EQ(gCall.TableAfter[1].Name.Str(), "P1");
}

}  // namespace
}  // namespace tolvar::testing
