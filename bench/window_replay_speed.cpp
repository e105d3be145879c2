// window_replay_speed: a won game's replay watched in the window under
// Xvfb at the fastest speed, 32× with the idle waits skipped, to its end:
// the machine time the window went through ÷ the real time it took, both
// from the program's own event channel (the first and the last presented
// frame), against a target of 20 times faster than the game was played.
// The game is the autopilot's (tolvar-run --seed 5), on our data file; the
// replay must end on its end line, as at any speed.
#include <signal.h>

#include <algorithm>
#include <string>

#include "replay/replay_parser.h"
#include "support/process.h"
#include "support/report.h"
#include "support/temp_dir.h"
#include "support/window_run.h"

namespace {

using namespace tolvar;
using namespace tolvar::bench;

constexpr double kTargetTimesFaster = 20;
// A game the autopilot wins, and the won game's name entry ended.
constexpr const char* kWonGame = "wait 1000\nkey s\nawait\nkey Enter\nawait\ntype Ann\nkey Enter\nawait\nkey d\n";
constexpr auto kLongestWatch = std::chrono::minutes(10);

double LoadNow() { return std::stod(ReadText("/proc/loadavg")); }

}  // namespace

int main()
{
  const std::filesystem::path folder = FolderWithDataFile();
  testing::WriteFileBytes(folder / "won.txt", kWonGame);
  const ProcessEnd recorded = testing::RunProgram(
      {.Arguments = {TOLVAR_RUN_PATH, "--seed", "5", "--autopilot", "--script", "won.txt", "--record", "won.replay"},
       .Folder = folder},
      std::chrono::minutes(2));
  if (recorded.Status != 0) Fail("tolvar-run did not record the won game");
  Replay replay;
  ReplayError error;
  if (!ReadReplayFile(folder / "won.replay", replay, error)) Fail("the recorded replay: " + error.Message);

  OwnDisplay display;
  const double loadBefore = LoadNow();
  TolvarRun run = StartTolvar(TOLVAR_PATH, folder, "", folder / "errors.txt", {},
                              {"--replay", "won.replay", "--speed", "32", "--skip-idle"});
  std::optional<testing::HostEvent> first;
  std::optional<testing::HostEvent> last;
  int frames = 0;
  std::string ended;
  const auto until = std::chrono::steady_clock::now() + kLongestWatch;
  while (ended.empty() && std::chrono::steady_clock::now() < until) {
    const std::optional<testing::HostEvent> event = run.Events->Next(std::chrono::seconds(30));
    if (!event) break;
    if (event->What == "present") {
      if (!first) first = event;
      last = event;
      ++frames;
    }
    if (event->What == "replay" && (event->Text.ends_with(" ended") || event->Text.ends_with(" out-of-step"))) {
      ended = event->Text;
    }
  }
  const std::int64_t cpuNs = CpuNs(run.Program->Pid());
  run.Program->Signal(SIGTERM);
  const ProcessEnd end = run.Program->Wait(std::chrono::seconds(30));
  const std::string errors = ReadText(folder / "errors.txt");
  RemoveFolder(folder);
  if (ended != "32 skip ended") Fail("the replay did not play to its end line (" + ended + "): " + errors);
  if (end.Status != 0) Fail("tolvar ended with status " + std::to_string(end.Status) + ": " + errors);
  if (!first || !last || last->SteadyNs <= first->SteadyNs) Fail("too few frames presented");

  const double machineSeconds = static_cast<double>(last->At - first->At) / 1e9;
  const double wallSeconds = static_cast<double>(last->SteadyNs - first->SteadyNs) / 1e9;
  const double faster = machineSeconds / wallSeconds;
  ReportFigure("the won game", Format("%.1f s of machine time, %zu lines of input, %d frames presented at 32x",
                                      static_cast<double>(replay.End.At) / 1e9, replay.Events.size(), frames));
  ReportFigure("watched", Format("%.1f s of machine time in %.1f s, tolvar's CPU %.1f s (load %.1f before, %.1f after)",
                                 machineSeconds, wallSeconds, static_cast<double>(cpuNs) / 1e9, loadBefore, LoadNow()));
  ReportTarget("a won game's replay at 32x skipping idle in the window, machine ÷ real time", Format("%.1f×", faster),
               Format("at least %.0f×", kTargetTimesFaster), faster >= kTargetTimesFaster);
  return 0;
}
