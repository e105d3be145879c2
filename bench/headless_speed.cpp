// headless_speed: whole games won by the autopilot in tolvar-run, from
// several seeds, timed from outside: machine time ÷ wall time of the whole
// process (target at least 50,000), and its peak memory (target under
// 20 MB). Each game is the players' data file's, started by S and answered
// to its end (the win box, the name, the table), then D.
//
//   headless_speed [OTHER-TOLVAR-RUN...]
//
// Other builds' tolvar-run (bench/run: the plain build's beside the PGO
// build's own) are timed in the same rounds, game for game in turn, so the
// machine's load falls on them alike; their figures are printed beside.
#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/report.h"
#include "support/temp_dir.h"

namespace {

using namespace tolvar::bench;

constexpr double kSpeedTarget = 50'000;
constexpr long kPeakTargetKb = 20 * 1024;
constexpr int kSeeds = 5;
// One game is about 50 ms of wall time: each seed is played this often.
constexpr int kRounds = 4;
constexpr const char* kWinScript = "wait 2000\nkey s\nawait\nkey x\nawait\nkey Enter\nawait\nkey x\nawait\nkey d\n";

struct Game {
  double MachineSeconds = 0;
  double WallSeconds = 0;
  long PeakKb = 0;
};

Game PlayOnce(const std::string& program, const std::filesystem::path& folder, const std::string& dataFile, int seed)
{
  tolvar::testing::WriteFileBytes(folder / "TOLVAR.DAT", dataFile);
  Process run({.Arguments = {program, "--seed", std::to_string(seed), "--autopilot", "--script", "win.txt"},
               .Folder = folder,
               .Errors = folder / "errors.txt"});
  const ProcessEnd end = run.Wait(std::chrono::seconds(120));
  const std::string errors = ReadText(folder / "errors.txt");
  std::smatch found;
  static const std::regex kLog(R"(1 games started, 1 won, 0 lost, \d+ keys pressed, ([0-9.]+) s of machine time)");
  if (end.Status != 0 || !std::regex_search(errors, found, kLog)) {
    Fail(Format("seed %d: status %d, not one game won: %s", seed, end.Status, errors.c_str()));
  }
  return {std::stod(found[1]), static_cast<double>(end.EndNs - end.StartNs) / 1e9, end.PeakKb};
}

// What one program's games added up to.
struct Tally {
  std::string Program;
  double Machine = 0;
  double Wall = 0;
  long PeakKb = 0;
  std::string PerSeed;
  double Speed() const { return Machine / Wall; }
};

}  // namespace

int main(int argc, char** argv)
{
  const std::filesystem::path folder = FolderWithDataFile();
  const std::string dataFile = tolvar::testing::ReadFileBytes(folder / "TOLVAR.DAT");
  tolvar::testing::WriteFileBytes(folder / "win.txt", kWinScript);
  std::vector<Tally> tallies(1, Tally{TOLVAR_RUN_PATH});
  // They run in a folder of their own.
  for (int i = 1; i < argc; ++i) tallies.push_back(Tally{std::filesystem::absolute(argv[i]).string()});
  for (int seed = 1; seed <= kSeeds; ++seed) {
    std::vector<double> fastest(tallies.size(), 1e9);
    for (int round = 0; round < kRounds; ++round) {
      for (std::size_t p = 0; p < tallies.size(); ++p) {
        Tally& tally = tallies[p];
        const Game game = PlayOnce(tally.Program, folder, dataFile, seed);
        tally.Machine += game.MachineSeconds;
        tally.Wall += game.WallSeconds;
        tally.PeakKb = std::max(tally.PeakKb, game.PeakKb);
        fastest[p] = std::min(fastest[p], game.WallSeconds / game.MachineSeconds);
      }
    }
    for (std::size_t p = 0; p < tallies.size(); ++p) {
      tallies[p].PerSeed += Format("%s%d: %.0f", seed == 1 ? "" : ", ", seed, 1 / fastest[p]);
    }
  }
  RemoveFolder(folder);
  const Tally& own = tallies[0];
  ReportFigure(
      "headless games won by the autopilot",
      Format("%d seeds × %d, %.1f s of machine time in %.3f s of wall time", kSeeds, kRounds, own.Machine, own.Wall));
  ReportFigure("fastest game of each seed, machine ÷ wall", own.PerSeed);
  for (std::size_t p = 1; p < tallies.size(); ++p) {
    const Tally& other = tallies[p];
    ReportFigure("beside it, " + other.Program,
                 Format("%.0f × (%.2f of this build's), fastest of each seed %s", other.Speed(),
                        other.Speed() / own.Speed(), other.PerSeed.c_str()));
  }
  ReportTarget("headless speed, machine time ÷ wall time", Format("%.0f", own.Speed()),
               Format("at least %.0f", kSpeedTarget), own.Speed() >= kSpeedTarget);
  ReportTarget("tolvar-run's peak memory in a won game", Format("%.1f MB", static_cast<double>(own.PeakKb) / 1024),
               Format("under %ld MB", kPeakTargetKb / 1024), own.PeakKb < kPeakTargetKb);
  return 0;
}
