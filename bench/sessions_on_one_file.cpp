// A fault run: two to four sessions of tolvar-run at a time on one data
// file, started a few milliseconds apart (a session in virtual time lasts
// a few milliseconds: they overlap, each reading the table at its start
// while the others write theirs), each waiting at the menu for a random
// while and then playing one to three games that the autopilot steers
// until the script turns the snake back into itself at a random moment;
// each game's score is entered with a name of its own. The data file goes
// on from round to round, so the table fills and entries are pushed out.
// After each round every score that beats the table's tenth must be in the
// table under its name: no session lost another's. A game's score is the
// same whatever the table (the game's course hangs on its seed and on its
// keys' machine times alone), so each session is first played alone on a
// table of empty entries, where every score enters.
//
//   sessions_on_one_file [ROUNDS]      (TOLVAR_SESSIONS_SEED fixes the moments)
//
// Prints "N sessions, M scores added, K lost" and its target, 0 lost.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/process.h"
#include "support/report.h"
#include "support/score_table.h"
#include "support/temp_dir.h"

namespace tolvar::bench {
namespace {

constexpr int kDefaultRounds = 30;
constexpr auto kSessionLimit = std::chrono::minutes(2);
// Machine time into a game at which the snake is turned into itself.
constexpr int kShortestGameMs = 5000;
constexpr int kLongestGameMs = 240'000;
// A session's wait at the menu, in machine time, and the wall time
// between two sessions' starts, at the most.
constexpr int kLongestMenuWaitMs = 60'000;
constexpr int kLongestStartGapMs = 3;

struct Game {
  std::string Name;  // no menu key among its letters, for a score that does not enter
  int LengthMs = 0;
  std::uint16_t Score = 0;
};

struct Session {
  std::uint64_t Seed = 0;
  int MenuWaitMs = 0;
  std::vector<Game> Games;
  std::filesystem::path Script;
};

std::string ScriptOf(const Session& session)
{
  std::string script = "await\nwait " + std::to_string(session.MenuWaitMs) + "\n";
  for (const Game& game : session.Games) {
    // The box after the game, the name, the table. F1 answers a box and
    // does nothing in the name (where it lands when the turn alone ended
    // the game and Down answered the box) nor at the menu (where a score
    // that did not enter leaves the name's keys too).
    script += "key s\nwait " + std::to_string(game.LengthMs) + "\nkey Up Down\nawait\nkey F1\nawait\ntype " +
              game.Name + "\nkey Enter\nawait\nkey F1\nawait\n";
  }
  return script + "key d\n";
}

ProcessEnd Play(const Session& session, const std::filesystem::path& folder)
{
  return testing::RunProgram({.Arguments = {TOLVAR_RUN_PATH, "--seed", std::to_string(session.Seed), "--autopilot",
                                            "--script", session.Script.string()},
                              .Folder = folder},
                             kSessionLimit);
}

// Each game's score, from the session played alone on empty entries.
void FindScores(Session& session, const std::filesystem::path& folder)
{
  testing::WriteFileBytes(folder / "TOLVAR.DAT", ReadText(folder / "artwork.dat"));
  if (Play(session, folder).Status != 0) Fail("a session alone did not end with status 0");
  const BestScoreTable table = testing::BestScoresOf(ReadText(folder / "TOLVAR.DAT"));
  for (Game& game : session.Games) {
    for (const BestScoreEntry& entry : table) {
      if (entry.Name.Str() == game.Name) game.Score = entry.Score;
    }
  }
}

struct Verdict {
  std::set<std::string> Lost;  // games' names
  int Foreign = 0;             // entries that are neither the file's own nor a game's
  bool Sorted = true;
};

Verdict Check(const BestScoreTable& start, const std::vector<Game>& games, const BestScoreTable& table)
{
  Verdict verdict;
  for (int i = 1; i < kBestScoreEntries; ++i) verdict.Sorted &= table[i - 1].Score >= table[i].Score;
  const auto holds = [&](const std::string& name, std::uint16_t score) {
    return std::any_of(table.begin(), table.end(),
                       [&](const BestScoreEntry& e) { return e.Name.Str() == name && e.Score == score; });
  };
  const std::uint16_t tenth = table[kBestScoreEntries - 1].Score;
  for (const Game& game : games) {
    if (game.Score > tenth && !holds(game.Name, game.Score)) verdict.Lost.insert(game.Name);
  }
  for (const BestScoreEntry& entry : table) {
    const bool own = std::any_of(start.begin(), start.end(), [&](const BestScoreEntry& e) {
      return e.Name.Str() == entry.Name.Str() && e.Score == entry.Score;
    });
    const bool played = std::any_of(games.begin(), games.end(), [&](const Game& g) {
      return g.Name == entry.Name.Str() && g.Score == entry.Score;
    });
    if (!own && !played) {
      ++verdict.Foreign;
      std::printf("not a game's: %s with %u\n", entry.Name.Str().c_str(), static_cast<unsigned>(entry.Score));
    }
  }
  return verdict;
}

int Main(int argc, char** argv)
{
  const int rounds = argc > 1 ? std::atoi(argv[1]) : kDefaultRounds;
  const char* seedText = std::getenv("TOLVAR_SESSIONS_SEED");
  const std::uint64_t seed = seedText != nullptr
                                 ? std::strtoull(seedText, nullptr, 10)
                                 : (std::uint64_t{std::random_device{}()} << 32) | std::random_device{}();
  std::printf("sessions_on_one_file: %d rounds, TOLVAR_SESSIONS_SEED=%llu\n", rounds,
              static_cast<unsigned long long>(seed));
  std::mt19937_64 random(seed);
  const auto between = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

  const std::filesystem::path shared = FolderWithDataFile();
  const std::filesystem::path alone = shared / "alone";
  std::filesystem::create_directories(alone);
  // Empty entries, which the games' low scores fill.
  const std::string artwork = testing::WithZeroScores(ReadText(shared / "TOLVAR.DAT"));
  testing::WriteFileBytes(shared / "TOLVAR.DAT", artwork);
  testing::WriteFileBytes(alone / "artwork.dat", artwork);
  const BestScoreTable start = testing::BestScoresOf(artwork);

  std::vector<Game> games;
  int sessionsRun = 0;
  int scored = 0;
  Verdict total;
  for (int round = 1; round <= rounds; ++round) {
    std::vector<Session> sessions(static_cast<std::size_t>(between(2, 4)));
    for (std::size_t s = 0; s < sessions.size(); ++s) {
      Session& session = sessions[s];
      session.Seed = random();
      session.MenuWaitMs = between(0, kLongestMenuWaitMs);
      const int count = between(1, 3);
      for (int g = 1; g <= count; ++g) {
        session.Games.push_back({"N" + std::to_string(round) + "-" + std::to_string(s + 1) + "-" + std::to_string(g),
                                 between(kShortestGameMs, kLongestGameMs), 0});
      }
      session.Script = shared / ("round" + std::to_string(round) + "-" + std::to_string(s + 1) + ".txt");
      testing::WriteFileBytes(session.Script, ScriptOf(session));
      FindScores(session, alone);
    }
    // All on the one file, each started a random while after the last.
    std::vector<std::unique_ptr<Process>> running;
    for (const Session& session : sessions) {
      std::this_thread::sleep_for(std::chrono::milliseconds(between(0, kLongestStartGapMs)));
      running.push_back(
          std::make_unique<Process>(ChildSetup{.Arguments = {TOLVAR_RUN_PATH, "--seed", std::to_string(session.Seed),
                                                             "--autopilot", "--script", session.Script.string()},
                                               .Folder = shared}));
    }
    for (const std::unique_ptr<Process>& process : running) {
      if (process->Wait(kSessionLimit).Status != 0) Fail("a session did not end with status 0");
    }
    sessionsRun += static_cast<int>(sessions.size());
    for (const Session& session : sessions) {
      for (const Game& game : session.Games) {
        games.push_back(game);
        scored += game.Score > 0;
      }
    }
    const Verdict verdict = Check(start, games, testing::BestScoresOf(ReadText(shared / "TOLVAR.DAT")));
    for (const std::string& name : verdict.Lost) {
      if (total.Lost.insert(name).second) std::printf("round %d: %s lost\n", round, name.c_str());
    }
    total.Foreign = std::max(total.Foreign, verdict.Foreign);
    total.Sorted &= verdict.Sorted;
  }
  RemoveFolder(shared);

  const int lost = static_cast<int>(total.Lost.size());
  std::printf("%d sessions, %d scores added, %d lost\n", sessionsRun, scored, lost);
  ReportTarget("sessions on one data file",
               Format("%d sessions, %d scores added, %d lost, %d entries no game's, %s", sessionsRun, scored, lost,
                      total.Foreign, total.Sorted ? "in order" : "OUT OF ORDER"),
               "0 lost", lost == 0 && total.Foreign == 0 && total.Sorted);
  return lost == 0 && total.Foreign == 0 && total.Sorted ? 0 : 1;
}

}  // namespace
}  // namespace tolvar::bench

int main(int argc, char** argv) { return tolvar::bench::Main(argc, argv); }
