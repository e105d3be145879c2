// replay_cost: what recording and playing back replays cost.
//
//  - tolvar-run --replay of a whole game won by the autopilot, headless:
//    the game's machine time ÷ the wall time of the whole process (start,
//    data file, replay and all); the target: at least 10,000 times real
//    time.
//  - The replay writer alone: CPU time per wait that brought a keystroke
//    (a line written and flushed), and what that is at a fast typist's
//    rate.
//  - In the window under Xvfb (when built with it): the CPU share of
//    tolvar at the menu over 8 s of xdotool typing 50 keys a second into
//    it, with and without --record, six times each, in turn, from the
//    scheduler's account of its threads; the target: the mean difference
//    under 0.002 (a fifth of a percent of one core), or within twice its
//    standard error of nothing, that is, not measurable.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "replay/replay_parser.h"
#include "replay/replay_writer.h"
#include "support/bench_x.h"
#include "support/temp_dir.h"

namespace {

using namespace tolvar;
using namespace tolvar::bench;

constexpr double kSpeedTarget = 10'000;
constexpr double kRecordingCpuTarget = 0.002;
constexpr int kReplayRuns = 5;
constexpr int kWriterWaits = 100'000;
constexpr double kTypistKeysPerSecond = 50;
constexpr int kWindowRounds = 6;
constexpr auto kMenuShown = std::chrono::milliseconds(3000);
constexpr int kTypedKeys = 400;  // 20 ms apart: 8 s
constexpr auto kSettle = std::chrono::milliseconds(1000);
constexpr const char* kWonGame = "wait 1000\nkey s\nawait\nkey Enter\nwait 3000\nkey d\n";

double ProcessCpuSeconds()
{
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

void MeasureReplaySpeed()
{
  const std::filesystem::path folder = FolderWithDataFile();
  testing::WriteFileBytes(folder / "won.txt", kWonGame);
  const double recordStart = WallSeconds();
  const int recorded = WaitFor(Start(
      {TOLVAR_RUN_PATH, "--seed", "5", "--autopilot", "--script", "won.txt", "--record", "won.replay"}, folder, {}));
  const double recordWall = WallSeconds() - recordStart;
  if (recorded != 0) Fail("tolvar-run --autopilot --record ended with " + std::to_string(recorded));
  Replay replay;
  ReplayError error;
  if (!ReadReplayFile(folder / "won.replay", replay, error)) Fail("the recorded replay: " + error.Message);
  const double machineSeconds = static_cast<double>(replay.End.At) / static_cast<double>(kNsPerSecond);

  std::vector<double> walls;
  for (int run = 0; run < kReplayRuns; ++run) {
    const double start = WallSeconds();
    const int status = WaitFor(Start({TOLVAR_RUN_PATH, "--replay", "won.replay"}, folder, {}));
    walls.push_back(WallSeconds() - start);
    if (status != 0) Fail("tolvar-run --replay ended with " + std::to_string(status));
  }
  std::sort(walls.begin(), walls.end());
  const double median = walls[walls.size() / 2];
  std::printf("a won game: %.1f s of machine time, %zu waits, %zu lines of input\n", machineSeconds,
              static_cast<std::size_t>(replay.End.Poll), replay.Events.size());
  std::printf("  recorded by tolvar-run --autopilot --record in %.3f s wall: %.0f x real time\n", recordWall,
              machineSeconds / recordWall);
  std::printf(
      "  tolvar-run --replay, median of %d runs: %.3f s wall (best %.3f): %.0f x real time (target >= %.0f, %s)\n",
      kReplayRuns, median, walls.front(), machineSeconds / median, kSpeedTarget,
      Verdict(machineSeconds / median >= kSpeedTarget));
  std::filesystem::remove_all(folder);
}

void MeasureWriter()
{
  testing::TempDir dir;
  ReplayWriter writer;
  std::string error;
  if (!writer.Open(dir / "cost.replay", ReplayHeader{}, error)) Fail(error);
  const HandedInput key[] = {{HandedInput::Kind::Key, {120, 45}}};
  const double start = ProcessCpuSeconds();
  for (int poll = 1; poll <= kWriterWaits; ++poll) {
    writer.WaitEnded(static_cast<std::uint64_t>(poll), MachineTime{poll} * 14'268'123, key);
  }
  const double perWait = (ProcessCpuSeconds() - start) / kWriterWaits;
  if (!writer.Error().empty()) Fail(writer.Error());
  std::printf(
      "the replay writer: %.2f us of CPU per wait with a keystroke (written and flushed); at %.0f keys/s "
      "that is a CPU share of %.6f\n",
      perWait * 1e6, kTypistKeysPerSecond, perWait * kTypistKeysPerSecond);
}

#ifdef TOLVAR_PATH
struct WindowShare {
  double Share = 0;
  int KeysRecorded = 0;
};

// The CPU seconds all threads of a process have used so far, to the
// nanosecond (the scheduler's own account), unlike /proc's clock ticks.
double PreciseCpuSeconds(pid_t pid)
{
  double total = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream sched(task.path() / "sched");
    for (std::string line; std::getline(sched, line);) {
      if (!line.starts_with("se.sum_exec_runtime")) continue;
      total += std::stod(line.substr(line.find(':') + 1)) / 1000.0;  // milliseconds
    }
  }
  if (total == 0) Fail("no scheduler account in /proc/" + std::to_string(pid) + "/task/*/sched");
  return total;
}

// tolvar at the menu while 50 keys a second are typed into it: its CPU
// seconds ÷ wall seconds over the typing.
WindowShare MeasureWindow(bool record)
{
  const std::filesystem::path folder = FolderWithDataFile();
  std::vector<std::string> command = {TOLVAR_PATH};
  if (record) command.insert(command.end(), {"--record", "typed.replay"});
  const pid_t tolvar =
      Start(command, folder, {{"SDL_RENDER_DRIVER", "software"}, {"TOLVAR_NO_MESSAGE_BOX", "1"}, {"TOLVAR_SEED", "1"}});
  std::this_thread::sleep_for(kMenuShown);
  if (Xdotool({"search", "--sync", "--name", "^Tolvar$", "windowfocus", "--sync"}) != 0) Fail("no tolvar window");
  const double cpu0 = PreciseCpuSeconds(tolvar);
  const double wall0 = WallSeconds();
  if (Xdotool({"type", "--delay", "20", std::string(kTypedKeys, 'x')}) != 0) Fail("xdotool could not type");
  WindowShare result;
  result.Share = (PreciseCpuSeconds(tolvar) - cpu0) / (WallSeconds() - wall0);
  kill(tolvar, SIGTERM);
  if (WaitFor(tolvar) != 0) Fail("tolvar did not end with status 0");
  if (record) {
    Replay replay;
    ReplayError error;
    if (!ReadReplayFile(folder / "typed.replay", replay, error)) Fail("the window's replay: " + error.Message);
    result.KeysRecorded = static_cast<int>(replay.Events.size());
  }
  std::filesystem::remove_all(folder);
  // The display server tidies up after the window before the next run.
  std::this_thread::sleep_for(kSettle);
  return result;
}

void MeasureWindowRecording()
{
  OwnDisplay display;
  std::vector<double> without;
  std::vector<double> with;
  for (int round = 0; round < kWindowRounds; ++round) {
    // Each first in every other round, so that neither gains from going
    // first (the display server grows warm, other load comes and goes).
    const bool recordFirst = round % 2 == 1;
    const WindowShare first = MeasureWindow(recordFirst);
    const WindowShare second = MeasureWindow(!recordFirst);
    const WindowShare& recording = recordFirst ? first : second;
    without.push_back((recordFirst ? second : first).Share);
    with.push_back(recording.Share);
    std::printf("  round %d: CPU share without --record %.4f, with %.4f (%d keys recorded)\n", round + 1,
                without.back(), with.back(), recording.KeysRecorded);
  }
  const auto mean = [](const std::vector<double>& v) {
    double sum = 0;
    for (const double x : v) sum += x;
    return sum / static_cast<double>(v.size());
  };
  std::vector<double> differences;
  for (std::size_t i = 0; i < with.size(); ++i) differences.push_back(with[i] - without[i]);
  const double difference = mean(differences);
  double squares = 0;
  for (const double d : differences) squares += (d - difference) * (d - difference);
  const double standardError =
      std::sqrt(squares / static_cast<double>(differences.size() - 1) / static_cast<double>(differences.size()));
  // What the window measures is the whole process, whose share varies
  // from run to run by far more than the writer costs: a difference that
  // lies within twice its standard error of nothing is not measurable.
  const bool met = difference < kRecordingCpuTarget || std::abs(difference) < 2 * standardError;
  std::printf(
      "the window under Xvfb %s, %d keys typed at the menu: CPU share without --record %.4f, with %.4f; "
      "difference %+.4f, standard error over %zu paired runs %.4f (target: under %.3f, or within twice the "
      "standard error of nothing; %s)\n",
      display.Name().c_str(), kTypedKeys, mean(without), mean(with), difference, differences.size(), standardError,
      kRecordingCpuTarget, Verdict(met));
}
#endif

}  // namespace

int main()
{
  MeasureReplaySpeed();
  MeasureWriter();
#ifdef TOLVAR_PATH
  MeasureWindowRecording();
#else
  std::printf("the window: not built (TOLVAR_WINDOW off)\n");
#endif
  return 0;
}
