// headless_speed: whole games won by the autopilot in tolvar-run, from
// several seeds, timed from outside: machine time ÷ wall time of the whole
// process (target at least 50,000), and its peak memory (target under
// 20 MB). Each game is the players' data file's, started by S and answered
// to its end (the win box, the name, the table), then D.
#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>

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

Game PlayOnce(const std::filesystem::path& folder, const std::string& dataFile, int seed)
{
  tolvar::testing::WriteFileBytes(folder / "TOLVAR.DAT", dataFile);
  Process run({.Arguments = {TOLVAR_RUN_PATH, "--seed", std::to_string(seed), "--autopilot", "--script", "win.txt"},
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

}  // namespace

int main()
{
  const std::filesystem::path folder = FolderWithDataFile();
  const std::string dataFile = tolvar::testing::ReadFileBytes(folder / "TOLVAR.DAT");
  tolvar::testing::WriteFileBytes(folder / "win.txt", kWinScript);
  double machine = 0;
  double wall = 0;
  long peakKb = 0;
  std::string perSeed;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    double fastest = 1e9;
    for (int round = 0; round < kRounds; ++round) {
      const Game game = PlayOnce(folder, dataFile, seed);
      machine += game.MachineSeconds;
      wall += game.WallSeconds;
      peakKb = std::max(peakKb, game.PeakKb);
      fastest = std::min(fastest, game.WallSeconds / game.MachineSeconds);
    }
    perSeed += Format("%s%d: %.0f", seed == 1 ? "" : ", ", seed, 1 / fastest);
  }
  RemoveFolder(folder);
  ReportFigure("headless games won by the autopilot",
               Format("%d seeds × %d, %.1f s of machine time in %.3f s of wall time", kSeeds, kRounds, machine, wall));
  ReportFigure("fastest game of each seed, machine ÷ wall", perSeed);
  ReportTarget("headless speed, machine time ÷ wall time", Format("%.0f", machine / wall),
               Format("at least %.0f", kSpeedTarget), machine / wall >= kSpeedTarget);
  ReportTarget("tolvar-run's peak memory in a won game", Format("%.1f MB", static_cast<double>(peakKb) / 1024),
               Format("under %ld MB", kPeakTargetKb / 1024), peakKb < kPeakTargetKb);
  return 0;
}
