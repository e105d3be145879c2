// --session-replays' folder, on replays that tolvar-run recorded: which
// sessions entered a score, which replays are kept (those, and the ten
// newest others), and the name a new session's replay gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <set>

#include "common/session_replays.h"
#include "support/artwork_data_file.h"
#include "support/runner.h"
#include "support/score_table.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

namespace fs = std::filesystem;

// A game that scores without steering on seed 118, entered into a table of
// zeros under a name; and a session that only leaves the menu.
constexpr const char* kScoringSession =
    "wait 1000\nkey s\nawait\nkey Enter\nawait\ntype Ann\nkey Enter\nawait\nkey x\nawait\nkey d\n";
constexpr const char* kPlainSession = "wait 1000\nkey d\n";

class SessionReplaysTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite()
  {
    folder_ = new TempDir;
    WriteFileBytes(*folder_ / "TOLVAR.DAT", WithZeroScores(ArtworkDataFileBytes()));
    WriteFileBytes(*folder_ / "scoring.txt", kScoringSession);
    WriteFileBytes(*folder_ / "plain.txt", kPlainSession);
    scoringStatus_ = RunRunner(*folder_, "--seed 118 --script scoring.txt --record scoring.replay").Status;
    plainStatus_ = RunRunner(*folder_, "--seed 118 --script plain.txt --record plain.replay").Status;
  }
  static void TearDownTestSuite()
  {
    delete folder_;
    folder_ = nullptr;
  }
  void SetUp() override
  {
    ASSERT_EQ(scoringStatus_, 0);
    ASSERT_EQ(plainStatus_, 0);
  }

  static std::string Replay(const char* name) { return ReadFileBytes(*folder_ / name); }

  static inline TempDir* folder_ = nullptr;
  static inline int scoringStatus_ = -1;
  static inline int plainStatus_ = -1;
};

std::set<std::string> Names(const fs::path& folder)
{
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

TEST_F(SessionReplaysTest, TellsASessionThatEnteredAScoreFromOneThatDidNotOrWasCutShort)
{
  EXPECT_TRUE(ScoreEntered(*folder_ / "scoring.replay"));
  EXPECT_FALSE(ScoreEntered(*folder_ / "plain.replay"));

  const TempDir other;
  std::string cut = Replay("scoring.replay");
  cut.erase(cut.rfind("\nend ") + 1);  // without its end line
  WriteFileBytes(other / "cut.replay", cut);
  EXPECT_FALSE(ScoreEntered(other / "cut.replay"));
  EXPECT_FALSE(ScoreEntered(other / "missing.replay"));

  // Recorded by another version of the program, which this one does not
  // play: its session entered a score all the same, and is kept for it.
  const auto byAnotherVersion = [](std::string replay) {
    const std::size_t program = replay.find("\nprogram ") + 1;
    return replay.replace(program, replay.find('\n', program) - program, "program 0.9.0");
  };
  WriteFileBytes(other / "older.replay", byAnotherVersion(Replay("scoring.replay")));
  EXPECT_TRUE(ScoreEntered(other / "older.replay"));
  WriteFileBytes(other / "older-plain.replay", byAnotherVersion(Replay("plain.replay")));
  EXPECT_FALSE(ScoreEntered(other / "older-plain.replay"));
}

TEST_F(SessionReplaysTest, KeepsEverySessionThatEnteredAScoreAndTheTenNewestOthers)
{
  const TempDir sessions;
  // Twelve plain sessions, one a minute, and two scoring ones older than
  // all of them; a file of another kind stays whatever it is.
  for (int minute = 10; minute < 22; ++minute) {
    WriteFileBytes(sessions / ("2026-12-24-20" + std::to_string(minute) + "00.tolvar-replay"), Replay("plain.replay"));
  }
  WriteFileBytes(sessions / "2026-12-24-190000.tolvar-replay", Replay("scoring.replay"));
  WriteFileBytes(sessions / "2026-12-24-190500.tolvar-replay", Replay("scoring.replay"));
  WriteFileBytes(sessions / "notes.txt", "mine\n");

  const std::vector<std::string> removed = PruneSessionReplays(sessions.Path());

  EXPECT_EQ(std::set<std::string>(removed.begin(), removed.end()),
            (std::set<std::string>{"2026-12-24-201000.tolvar-replay", "2026-12-24-201100.tolvar-replay"}));
  const std::set<std::string> left = Names(sessions.Path());
  EXPECT_EQ(left.size(), 13u);
  EXPECT_TRUE(left.contains("2026-12-24-190000.tolvar-replay"));
  EXPECT_TRUE(left.contains("2026-12-24-190500.tolvar-replay"));
  EXPECT_TRUE(left.contains("2026-12-24-201200.tolvar-replay"));
  EXPECT_TRUE(left.contains("2026-12-24-202100.tolvar-replay"));
  EXPECT_TRUE(left.contains("notes.txt"));
}

TEST(SessionReplayPath, NamesTheSessionByItsLocalTimeAndCountsOnWhenTaken)
{
  const TempDir sessions;
  std::tm began{};
  began.tm_year = 2026 - 1900;
  began.tm_mon = 11;
  began.tm_mday = 5;
  began.tm_hour = 9;
  began.tm_min = 3;
  began.tm_sec = 7;
  const fs::path first = NewSessionReplayPath(sessions.Path(), began);
  EXPECT_EQ(first, sessions / "2026-12-05-090307.tolvar-replay");
  WriteFileBytes(first, "");
  const fs::path second = NewSessionReplayPath(sessions.Path(), began);
  EXPECT_EQ(second, sessions / "2026-12-05-090307-2.tolvar-replay");
  WriteFileBytes(second, "");
  EXPECT_EQ(NewSessionReplayPath(sessions.Path(), began), sessions / "2026-12-05-090307-3.tolvar-replay");
}

}  // namespace
}  // namespace tolvar::testing
