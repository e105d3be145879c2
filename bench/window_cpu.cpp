// window_cpu: the CPU that tolvar's window costs under Xvfb, as the
// scheduler counts it (/proc/PID/schedstat, nanoseconds) ÷ wall time: 10 s
// at the menu (target under 0.001) and 20 s of a game steered by keys
// (target under 0.005), on tolvar's own choice of renderer and on SDL's
// software renderer; Xvfb's own share beside each.
//
//   window_cpu [REFERENCE_TOLVAR]
//
// Most of a game's CPU is the kernel's, putting the process to sleep and
// waking it: so the wake-ups (the threads' voluntary context switches,
// from /proc/PID/task/*/status) are counted too, a second and a frame, a
// figure that the machine's load moves far less than the time. With a
// reference build's tolvar (bench/run: main's), each is measured right
// after ours, under the same load, and the ratio printed.
#include <signal.h>

#include <chrono>
#include <fstream>
#include <optional>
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

// The voluntary context switches of every thread of the process: each is
// a sleep that ended in a wake-up.
std::int64_t WakeUps(pid_t pid)
{
  std::int64_t total = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream status(task.path() / "status");
    std::string line;
    while (std::getline(status, line)) {
      constexpr std::string_view kField = "voluntary_ctxt_switches:";
      if (line.rfind(kField, 0) == 0) total += std::stoll(line.substr(kField.size()));
    }
  }
  return total;
}

struct Share {
  double Tolvar = 0;
  double Xvfb = 0;
  double WakeUpsPerSecond = 0;
};

class Measurement {
 public:
  Measurement(pid_t tolvar, pid_t xvfb)
      : tolvar_(tolvar),
        xvfb_(xvfb),
        tolvar0_(CpuNs(tolvar)),
        xvfb0_(CpuNs(xvfb)),
        wakeUps0_(WakeUps(tolvar)),
        wall0_(SteadyNs())
  {
  }
  Share Now() const
  {
    const auto wall = static_cast<double>(SteadyNs() - wall0_);
    return {static_cast<double>(CpuNs(tolvar_) - tolvar0_) / wall, static_cast<double>(CpuNs(xvfb_) - xvfb0_) / wall,
            static_cast<double>(WakeUps(tolvar_) - wakeUps0_) / (wall / 1e9)};
  }
  std::int64_t StartNs() const { return wall0_; }

 private:
  pid_t tolvar_;
  pid_t xvfb_;
  std::int64_t tolvar0_;
  std::int64_t xvfb0_;
  std::int64_t wakeUps0_;
  std::int64_t wall0_;
};

struct Run {
  Share AtMenu;
  Share InGame;
  int Frames = 0;
  double Load = 0;  // the load average of the last minute at the game's end
};

double LoadNow() { return std::stod(ReadText("/proc/loadavg")); }

Run Measure(const OwnDisplay& display, const std::filesystem::path& folder, const std::filesystem::path& program,
            const std::string& renderer)
{
  TolvarRun run = StartTolvar(program, folder, renderer);
  if (!run.Events->NextKeyWait(std::chrono::milliseconds(30'000))) Fail("the menu did not wait for a key");
  Run result;
  const Measurement menu(run.Program->Pid(), display.Pid());
  run.Events->ReadFor(std::chrono::milliseconds(kMenuMs));
  result.AtMenu = menu.Now();

  PressKeys({"s"});
  std::this_thread::sleep_for(kGameStarts);
  const Measurement game(run.Program->Pid(), display.Pid());
  static const char* const kTurns[] = {"Up", "Right", "Down", "Left"};
  int turn = 0;
  while (SteadyNs() - game.StartNs() < kGameMs * 1'000'000) {
    run.Events->ReadFor(kTurnEvery);
    PressKeys({kTurns[turn++ % 4]});
  }
  result.InGame = game.Now();
  result.Load = LoadNow();
  const std::int64_t gameEnd = SteadyNs();
  for (const tolvar::testing::HostEvent& event : run.Events->Seen()) {
    if (event.What == "present" && event.SteadyNs >= game.StartNs() && event.SteadyNs <= gameEnd) ++result.Frames;
  }
  run.Program->Signal(SIGTERM);
  const ProcessEnd end = run.Program->Wait(std::chrono::seconds(30));
  if (end.Status != 0)
    ReportFigure(program.string(), Format("ended with status %d, signal %d", end.Status, end.Signal));
  return result;
}

std::string Label(const std::string& renderer) { return renderer.empty() ? "tolvar's choice" : renderer; }

std::string Figure(const Share& share, int frames, double seconds)
{
  std::string figure =
      Format("%.5f (Xvfb %.5f), %.1f wake-ups a second", share.Tolvar, share.Xvfb, share.WakeUpsPerSecond);
  if (frames > 0) figure += Format(", %.2f a frame", share.WakeUpsPerSecond * seconds / frames);
  return figure;
}

void Report(const std::string& renderer, const Run& ours, const std::optional<Run>& reference)
{
  const std::string what = "window CPU ÷ wall, " + Label(renderer);
  const double gameSeconds = static_cast<double>(kGameMs) / 1000;
  ReportTarget(what + ", 10 s at the menu", Figure(ours.AtMenu, 0, 0), Format("under %.3f", kMenuTarget),
               ours.AtMenu.Tolvar < kMenuTarget);
  ReportTarget(what + Format(", 20 s of a game (%d frames presented, load %.1f)", ours.Frames, ours.Load),
               Figure(ours.InGame, ours.Frames, gameSeconds), Format("under %.3f", kGameTarget),
               ours.InGame.Tolvar < kGameTarget && ours.Frames > 100);
  if (!reference) return;
  ReportFigure(what + Format(", 20 s of a game, the reference (%d frames presented, load %.1f)", reference->Frames,
                             reference->Load),
               Figure(reference->InGame, reference->Frames, gameSeconds));
  ReportFigure(what + ", a game, ours ÷ the reference",
               Format("CPU %.2f, wake-ups %.2f", ours.InGame.Tolvar / reference->InGame.Tolvar,
                      ours.InGame.WakeUpsPerSecond / reference->InGame.WakeUpsPerSecond));
}

}  // namespace

int main(int argc, char** argv)
{
  const std::optional<std::filesystem::path> reference =
      argc > 1 ? std::optional<std::filesystem::path>(argv[1]) : std::nullopt;
  OwnDisplay display;
  ReportFigure("display", display.Name() + ", load " + ReadText("/proc/loadavg").substr(0, 14));
  const std::filesystem::path folder = FolderWithDataFile();
  const std::string dataFile = tolvar::testing::ReadFileBytes(folder / "TOLVAR.DAT");
  for (const std::string renderer : {"", "software"}) {
    tolvar::testing::WriteFileBytes(folder / "TOLVAR.DAT", dataFile);
    const Run ours = Measure(display, folder, TOLVAR_PATH, renderer);
    std::optional<Run> theirs;
    if (reference) {
      tolvar::testing::WriteFileBytes(folder / "TOLVAR.DAT", dataFile);
      theirs = Measure(display, folder, *reference, renderer);
    }
    Report(renderer, ours, theirs);
  }
  RemoveFolder(folder);
  return 0;
}
