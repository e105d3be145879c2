// The kept replays as --list shows them and --watch numbers them: real
// sessions recorded by tolvar-run into a folder (three won games, whose
// best the list names, not the score the table held before; a visit to
// the menu that entered no score), beside one cut short, one of another
// version, one with a name of a friend's and a file that is no replay;
// and tolvar --list and --watch on them, without a display.
#include <gtest/gtest.h>

#include "datafile/records.h"
#include "host/common/replay_viewer.h"
#include "replay/replay_parser.h"
#include "support/artwork_data_file.h"
#include "support/run_program.h"
#include "support/runner.h"
#include "support/score_table.h"
#include "support/temp_dir.h"
#include "tolvar/kept_replays.h"

namespace tolvar::testing {
namespace {

constexpr auto kProgramTime = std::chrono::seconds(30);

// Three games won by the autopilot, each entered under a name; the last
// name has a letter of code page 437's own.
constexpr const char* kThreeGames =
    "wait 1000\nkey s\nawait\nkey Enter\nawait\ntype Ann\nkey Enter\nawait\nkey x\n"
    "await\nwait 500\nkey s\nawait\nkey Enter\nawait\ntype Bob\nkey Enter\nawait\nkey x\n"
    "await\nwait 500\nkey s\nawait\nkey Enter\nawait\ntype Zo\xc3\xab\nkey Enter\nawait\nkey x\n"
    "await\nkey d\n";
constexpr const char* kMenuVisit = "wait 1000\nkey c\nwait 1500\nkey x\nwait 500\nkey d\n";
constexpr std::uint16_t kHeldBefore = 60000;

class KeptReplaysTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite()
  {
    sessions_ = new TempDir;
    const TempDir& folder = *sessions_;
    std::string data = ArtworkDataFileBytes();
    // The table held a score before that the session does not beat.
    BestScoreTable table = BestScoresOf(WithZeroScores(data));
    table[0].Name = decltype(table[0].Name)::From("Max");
    table[0].Score = kHeldBefore;
    PutBestScores(data, table);
    WriteFileBytes(folder / "TOLVAR.DAT", data);
    WriteFileBytes(folder / "games.txt", kThreeGames);
    const RunnerResult games = RunRunner(folder, "--seed 7 --autopilot --script games.txt --record games.replay");
    ASSERT_EQ(games.Status, 0) << games.Output;
    ended_ = new BestScoreTable(BestScoresOf(ReadFileBytes(folder / "TOLVAR.DAT")));
    WriteFileBytes(folder / "visit.txt", kMenuVisit);
    const RunnerResult visit = RunRunner(folder, "--seed 2 --script visit.txt --record visit.replay");
    ASSERT_EQ(visit.Status, 0) << visit.Output;
  }
  static void TearDownTestSuite()
  {
    delete sessions_;
    delete ended_;
  }

  KeptReplaysTest()
  {
    std::filesystem::create_directory(Kept());
    WriteFileBytes(folder_ / "TOLVAR.DAT", ReadFileBytes(*sessions_ / "TOLVAR.DAT"));
    games_ = ReadFileBytes(*sessions_ / "games.replay");
    visit_ = ReadFileBytes(*sessions_ / "visit.replay");
    Put("2025-03-04-211500.tolvar-replay", games_);
    Put("2025-03-04-205800.tolvar-replay", visit_);
    // Cut short after a line, as a recording that crashed leaves it.
    Put("2025-03-04-205800-2.tolvar-replay", visit_.substr(0, visit_.rfind("\nend ") + 1));
    std::string other = visit_;
    other.replace(other.find("program "), other.find('\n', other.find("program ")) - other.find("program "),
                  "program 0.9.0");
    Put("2024-12-31-235959.tolvar-replay", other);
    Put("from Ann.tolvar-replay", games_);
    Put("notes.txt", "a note of the player's\n");
  }

  std::filesystem::path Kept() const { return folder_ / "replays"; }
  void Put(const std::string& name, const std::string& text) { WriteFileBytes(Kept() / name, text); }
  static MachineTime LengthOf(const std::string& text)
  {
    Replay replay;
    ReplayError error;
    EXPECT_TRUE(ParseReplay(text, replay, error)) << error.Message;
    return replay.End.At;
  }

  struct Ran {
    int Status = -1;
    std::string Output;
    std::string Errors;
  };
  Ran RunTolvar(const std::vector<std::string>& arguments)
  {
    ChildSetup setup;
    setup.Arguments = {TOLVAR_PATH};
    setup.Arguments.insert(setup.Arguments.end(), arguments.begin(), arguments.end());
    setup.Folder = folder_.Path();
    setup.Environment = {{"HOME", (folder_ / "home").string()},
                         {"XDG_CONFIG_HOME", (folder_ / "config").string()},
                         {"TOLVAR_NO_MESSAGE_BOX", "1"}};
    setup.Unset = {"DISPLAY", "WAYLAND_DISPLAY"};
    setup.Output = folder_ / "out.txt";
    setup.Errors = folder_ / "err.txt";
    Ran ran;
    ran.Status = RunProgram(setup, kProgramTime).Status;
    ran.Output = ReadFileBytes(folder_ / "out.txt");
    ran.Errors = ReadFileBytes(folder_ / "err.txt");
    return ran;
  }

  static TempDir* sessions_;
  static BestScoreTable* ended_;
  TempDir folder_;
  std::string games_;
  std::string visit_;
};

TempDir* KeptReplaysTest::sessions_ = nullptr;
BestScoreTable* KeptReplaysTest::ended_ = nullptr;

TEST_F(KeptReplaysTest, AreTheNewestFirstWithWhatTheirLinesTell)
{
  const std::vector<KeptReplay> kept = KeptReplays(Kept());
  ASSERT_EQ(kept.size(), 5u);
  EXPECT_EQ(kept[0].Name, "2025-03-04-211500.tolvar-replay");
  EXPECT_EQ(kept[1].Name, "2025-03-04-205800.tolvar-replay");
  EXPECT_EQ(kept[2].Name, "2025-03-04-205800-2.tolvar-replay");
  EXPECT_EQ(kept[3].Name, "2024-12-31-235959.tolvar-replay");
  EXPECT_EQ(kept[4].Name, "from Ann.tolvar-replay") << "names without a time come after those with one";

  // The three games: the best that the session added is the table's
  // second entry, below the score it held before.
  const BestScoreEntry& best = (*ended_)[1];
  ASSERT_EQ((*ended_)[0].Score, kHeldBefore);
  ASSERT_GT(best.Score, 0);
  EXPECT_EQ(kept[0].Began, "2025-03-04 21:15");
  EXPECT_EQ(kept[0].Length, LengthOf(games_));
  EXPECT_TRUE(kept[0].EndTableRead);
  EXPECT_EQ(kept[0].BestScore, std::optional<std::uint16_t>(best.Score));
  const std::string bestName = best.Name.Str() == "Zo\x89" ? "Zo\xc3\xab" : best.Name.Str();
  EXPECT_EQ(kept[0].BestName, bestName);
  EXPECT_EQ(kept[0].Problem, "");

  EXPECT_EQ(kept[1].Length, LengthOf(visit_));
  EXPECT_TRUE(kept[1].EndTableRead);
  EXPECT_FALSE(kept[1].BestScore) << "the visit entered no score";
  EXPECT_NE(kept[2].Problem.find("cut short"), std::string::npos) << kept[2].Problem;
  EXPECT_FALSE(kept[2].Length);
  EXPECT_NE(kept[3].Problem.find("recorded by tolvar 0.9.0"), std::string::npos) << kept[3].Problem;
  EXPECT_EQ(kept[4].Began, "");
  EXPECT_EQ(kept[4].BestScore, kept[0].BestScore);
}

TEST_F(KeptReplaysTest, TolvarListsThemAsNumberedLines)
{
  const Ran ran = RunTolvar({"--list"});
  EXPECT_EQ(ran.Status, 0) << ran.Errors;
  EXPECT_EQ(ran.Errors, "");
  const std::string& out = ran.Output;
  EXPECT_NE(out.find("Replays kept in replays, the newest first:\n"), std::string::npos) << out;
  const std::string gamesLength = ReplayClockText(LengthOf(games_));
  const std::string best = std::to_string((*ended_)[1].Score);
  const std::string visitLength = ReplayClockText(LengthOf(visit_));
  for (const std::string& line : std::vector<std::string>{
           "    1  2025-03-04 21:15  " + std::string(8 - gamesLength.size(), ' ') + gamesLength + "  ",
           "    2  2025-03-04 20:58  " + std::string(8 - visitLength.size(), ' ') + visitLength +
               "  - (no score entered the table)\n",
           "    3  2025-03-04 20:58         -  cannot be watched: cut short",
           "    4  2024-12-31 23:59         -  cannot be watched: recorded by tolvar 0.9.0",
           "    5  from Ann.tolvar-replay  ",
           "--watch N shows one",
       }) {
    EXPECT_NE(out.find(line), std::string::npos) << "no line '" << line << "' in:\n" << out;
  }
  // The score as messages write numbers, and the name in UTF-8.
  EXPECT_NE(out.find(best.substr(0, best.size() - 3) + "," + best.substr(best.size() - 3) + " ("), std::string::npos)
      << out;

  const Ran other = RunTolvar({"--session-replays", (folder_ / "none here").string(), "--list"});
  EXPECT_EQ(other.Status, 0);
  EXPECT_EQ(other.Output, "No replays are kept in " + (folder_ / "none here").string() + " yet.\n");
}

TEST_F(KeptReplaysTest, WatchingANumberThatIsNotThereSaysHowManyThereAre)
{
  const Ran ran = RunTolvar({"--watch", "6"});
  EXPECT_EQ(ran.Status, 2);
  EXPECT_EQ(ran.Errors, "tolvar: replays holds 5 kept replays, no number 6 (--list shows them)\n");
  EXPECT_EQ(ran.Output, "");
}

TEST_F(KeptReplaysTest, WatchingOneThatCannotBeWatchedSaysWhyBeforeAnyWindow)
{
  const Ran ran = RunTolvar({"--watch", "3"});
  EXPECT_EQ(ran.Status, 2);
  EXPECT_TRUE(ran.Errors.starts_with("tolvar: replays/2025-03-04-205800-2.tolvar-replay:")) << ran.Errors;
  EXPECT_NE(ran.Errors.find("cut short"), std::string::npos) << ran.Errors;
}

}  // namespace
}  // namespace tolvar::testing
