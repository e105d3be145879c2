// window_cpu: the CPU that tolvar's window costs under Xvfb, as the
// scheduler counts it (/proc/PID/schedstat, nanoseconds) ÷ wall time: 10 s
// at the menu (target under 0.001) and 20 s of a game steered by keys
// (target under 0.005), on tolvar's own choice of renderer and on SDL's
// software renderer; Xvfb's own share beside each.
#include <signal.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/process.h"
#include "support/report.h"
#include "support/temp_dir.h"
#include "support/window_run.h"

namespace {

using namespace tolvar::bench;

constexpr double kMenuTarget = 0.001;
constexpr double kGameTarget = 0.005;
constexpr std::int64_t kMenuMs = 10'000;
constexpr std::int64_t kGameMs = 20'000;
// S: the menu fades out and the game in (0.91 s each).
constexpr auto kGameStarts = std::chrono::milliseconds(2500);
// Six steps of 130 ms between turns: the snake goes round a square.
constexpr auto kTurnEvery = std::chrono::milliseconds(780);

struct Share {
  double Tolvar = 0;
  double Xvfb = 0;
};

class Measurement {
 public:
  Measurement(pid_t tolvar, pid_t xvfb)
      : tolvar_(tolvar), xvfb_(xvfb), tolvar0_(CpuNs(tolvar)), xvfb0_(CpuNs(xvfb)), wall0_(SteadyNs())
  {
  }
  Share Now() const
  {
    const auto wall = static_cast<double>(SteadyNs() - wall0_);
    return {static_cast<double>(CpuNs(tolvar_) - tolvar0_) / wall, static_cast<double>(CpuNs(xvfb_) - xvfb0_) / wall};
  }
  std::int64_t StartNs() const { return wall0_; }

 private:
  pid_t tolvar_;
  pid_t xvfb_;
  std::int64_t tolvar0_;
  std::int64_t xvfb0_;
  std::int64_t wall0_;
};

std::string Label(const std::string& renderer) { return renderer.empty() ? "tolvar's choice" : renderer; }

void Measure(const OwnDisplay& display, const std::filesystem::path& folder, const std::string& renderer)
{
  TolvarRun run = StartTolvar(TOLVAR_PATH, folder, renderer);
  if (!run.Events->NextKeyWait(std::chrono::milliseconds(30'000))) Fail("the menu did not wait for a key");
  const Measurement menu(run.Program->Pid(), display.Pid());
  run.Events->ReadFor(std::chrono::milliseconds(kMenuMs));
  const Share atMenu = menu.Now();

  PressKeys({"s"});
  std::this_thread::sleep_for(kGameStarts);
  const Measurement game(run.Program->Pid(), display.Pid());
  static const char* const kTurns[] = {"Up", "Right", "Down", "Left"};
  int turn = 0;
  while (SteadyNs() - game.StartNs() < kGameMs * 1'000'000) {
    run.Events->ReadFor(kTurnEvery);
    PressKeys({kTurns[turn++ % 4]});
  }
  const Share inGame = game.Now();
  const std::int64_t gameEnd = SteadyNs();
  int steps = 0;
  for (const tolvar::testing::HostEvent& event : run.Events->Seen()) {
    if (event.What == "present" && event.SteadyNs >= game.StartNs() && event.SteadyNs <= gameEnd) ++steps;
  }
  run.Program->Signal(SIGTERM);
  const ProcessEnd end = run.Program->Wait(std::chrono::seconds(30));

  const std::string what = "window CPU ÷ wall, " + Label(renderer);
  ReportTarget(what + ", 10 s at the menu", Format("%.5f (Xvfb %.5f)", atMenu.Tolvar, atMenu.Xvfb),
               Format("under %.3f", kMenuTarget), atMenu.Tolvar < kMenuTarget);
  ReportTarget(what + Format(", 20 s of a game (%d frames presented)", steps),
               Format("%.5f (Xvfb %.5f)", inGame.Tolvar, inGame.Xvfb), Format("under %.3f", kGameTarget),
               inGame.Tolvar < kGameTarget && steps > 100);
  if (end.Status != 0) ReportFigure(what, Format("ended with status %d, signal %d", end.Status, end.Signal));
}

}  // namespace

int main()
{
  OwnDisplay display;
  ReportFigure("display", display.Name() + ", load " + ReadText("/proc/loadavg").substr(0, 14));
  const std::filesystem::path folder = FolderWithDataFile();
  const std::string dataFile = tolvar::testing::ReadFileBytes(folder / "TOLVAR.DAT");
  for (const std::string renderer : {"", "software"}) {
    tolvar::testing::WriteFileBytes(folder / "TOLVAR.DAT", dataFile);
    Measure(display, folder, renderer);
  }
  RemoveFolder(folder);
  return 0;
}
