// replay_cost: what recording and playing back replays cost.
//
//  - tolvar-run --replay of a whole game won by the autopilot, headless:
//    the game's machine time ÷ the wall time of the whole process (start,
//    data file, replay and all); the target: at least 10,000 times real
//    time.
//  - The replay writer alone: CPU time per wait that brought a keystroke
//    (a line written and flushed), back to back and 20 ms apart (a cold
//    system call that updates the file's times, as in a session).
//  - In the window under Xvfb (when built with it): two tolvars at their
//    menus, on displays of their own, one with --record, typed into by
//    xdotool at the same time (so that both see the same load of the
//    machine), 400 keys each with xdotool's delay of 20 ms, five rounds;
//    the CPU that the recording one used more, from the scheduler's
//    account of its threads, per key and as a share of one core while
//    typing; the target: under 0.002 (a fifth of a percent of one core).
//    The share at a held key's repeat rate follows from the cost per key.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "keys/typematic.h"
#include "replay/replay_parser.h"
#include "replay/replay_writer.h"
#include "support/process.h"
#include "support/report.h"
#include "support/temp_dir.h"
#include "support/xvfb_launch.h"

namespace {

using namespace tolvar;
using namespace tolvar::bench;

constexpr double kSpeedTarget = 10'000;
constexpr double kRecordingCpuTarget = 0.002;
constexpr int kReplayRuns = 5;
constexpr int kWriterWaits = 100'000;
constexpr int kSpacedWaits = 200;
constexpr auto kTypistSpacing = std::chrono::microseconds(20'000);
constexpr double kTypistKeysPerSecond = 50;
constexpr int kWindowRounds = 5;
constexpr auto kMenuShown = std::chrono::milliseconds(3000);
constexpr int kTypedKeys = 400;
constexpr const char* kWonGame = "wait 1000\nkey s\nawait\nkey Enter\nwait 3000\nkey d\n";

double ProcessCpuSeconds()
{
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() { return static_cast<double>(SteadyNs()) / 1e9; }

// Runs a program to its end; its exit status.
int RunToEnd(std::vector<std::string> arguments, const std::filesystem::path& folder,
             std::vector<std::pair<std::string, std::string>> environment = {})
{
  Process run({.Arguments = std::move(arguments), .Folder = folder, .Environment = std::move(environment)});
  return run.Wait().Status;
}

void MeasureReplaySpeed()
{
  const std::filesystem::path folder = FolderWithDataFile();
  testing::WriteFileBytes(folder / "won.txt", kWonGame);
  const double recordStart = WallSeconds();
  const int recorded = RunToEnd(
      {TOLVAR_RUN_PATH, "--seed", "5", "--autopilot", "--script", "won.txt", "--record", "won.replay"}, folder);
  const double recordWall = WallSeconds() - recordStart;
  if (recorded != 0) Fail("tolvar-run --autopilot --record ended with " + std::to_string(recorded));
  Replay replay;
  ReplayError error;
  if (!ReadReplayFile(folder / "won.replay", replay, error)) Fail("the recorded replay: " + error.Message);
  const double machineSeconds = static_cast<double>(replay.End.At) / static_cast<double>(kNsPerSecond);

  std::vector<double> walls;
  for (int run = 0; run < kReplayRuns; ++run) {
    const double start = WallSeconds();
    const int status = RunToEnd({TOLVAR_RUN_PATH, "--replay", "won.replay"}, folder);
    walls.push_back(WallSeconds() - start);
    if (status != 0) Fail("tolvar-run --replay ended with " + std::to_string(status));
  }
  std::sort(walls.begin(), walls.end());
  const double median = walls[walls.size() / 2];
  std::printf("a won game: %.1f s of machine time, %zu waits, %zu lines of input\n", machineSeconds,
              static_cast<std::size_t>(replay.End.Poll), replay.Events.size());
  std::printf("  recorded by tolvar-run --autopilot --record in %.3f s wall: %.0f x real time\n", recordWall,
              machineSeconds / recordWall);
  ReportTarget("tolvar-run --replay of a won game, machine ÷ wall",
               Format("%.0f (median of %d runs, %.3f s wall, the best %.3f)", machineSeconds / median, kReplayRuns,
                      median, walls.front()),
               Format("at least %.0f", kSpeedTarget), machineSeconds / median >= kSpeedTarget);
  std::filesystem::remove_all(folder);
}

// CPU per wait written; the writes `spacing` apart.
double WriterCpuPerWait(int waits, std::chrono::microseconds spacing)
{
  testing::TempDir dir;
  ReplayWriter writer;
  std::string error;
  if (!writer.Open(dir / "cost.replay", ReplayHeader{}, error)) Fail(error);
  const HandedInput key[] = {{HandedInput::Kind::Key, {120, 45}}};
  double cpu = 0;
  for (int poll = 1; poll <= waits; ++poll) {
    if (spacing.count() > 0) std::this_thread::sleep_for(spacing);
    const double start = ProcessCpuSeconds();
    writer.WaitEnded(static_cast<std::uint64_t>(poll), MachineTime{poll} * 14'268'123, key);
    cpu += ProcessCpuSeconds() - start;
  }
  if (!writer.Error().empty()) Fail(writer.Error());
  return cpu / waits;
}

void MeasureWriter()
{
  const double backToBack = WriterCpuPerWait(kWriterWaits, std::chrono::microseconds(0));
  // A write after a pause finds the caches cold and the file's times to
  // update, as every wait with a key does in a session.
  const double spaced = WriterCpuPerWait(kSpacedWaits, kTypistSpacing);
  std::printf(
      "the replay writer, per wait with a keystroke (a line written and flushed): %.2f us of CPU back to back, "
      "%.1f us %lld ms apart; at %.0f keys/s a CPU share of %.4f\n",
      backToBack * 1e6, spaced * 1e6, static_cast<long long>(kTypistSpacing.count() / 1000), kTypistKeysPerSecond,
      spaced * kTypistKeysPerSecond);
}

#ifdef TOLVAR_PATH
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

// A tolvar on a display of its own, waiting at its menu.
struct TypedWindow {
  testing::XvfbProcess Display;
  std::filesystem::path Folder;
  std::unique_ptr<Process> Tolvar;
  double Cpu0 = 0;
};

TypedWindow StartAtTheMenu(bool record)
{
  TypedWindow window;
  window.Display = testing::LaunchXvfb(1024, 768);
  if (window.Display.Display.empty()) Fail(window.Display.Error);
  window.Folder = FolderWithDataFile();
  std::vector<std::string> command = {TOLVAR_PATH};
  if (record) command.insert(command.end(), {"--record", "typed.replay"});
  window.Tolvar = std::make_unique<Process>(ChildSetup{.Arguments = command,
                                                       .Folder = window.Folder,
                                                       .Environment = {{"DISPLAY", window.Display.Display},
                                                                       {"SDL_RENDER_DRIVER", "software"},
                                                                       {"TOLVAR_NO_MESSAGE_BOX", "1"},
                                                                       {"TOLVAR_SEED", "1"}}});
  return window;
}

std::unique_ptr<Process> Type(const TypedWindow& window, const std::vector<std::string>& arguments)
{
  std::vector<std::string> command = {"xdotool"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return std::make_unique<Process>(
      ChildSetup{.Arguments = command, .Environment = {{"DISPLAY", window.Display.Display}}});
}

struct Round {
  double MoreCpuSeconds = 0;  // the recording tolvar's, over the other's
  double TypingSeconds = 0;
  int KeysRecorded = 0;
};

// Both tolvars typed into at the same time, so both see the same load of
// the machine.
Round MeasureRound()
{
  TypedWindow plain = StartAtTheMenu(false);
  TypedWindow recording = StartAtTheMenu(true);
  std::this_thread::sleep_for(kMenuShown);
  for (TypedWindow* window : {&plain, &recording}) {
    if (Type(*window, {"search", "--sync", "--name", "^Tolvar$", "windowfocus", "--sync"})->Wait().Status != 0) {
      Fail("no tolvar window");
    }
    window->Cpu0 = PreciseCpuSeconds(window->Tolvar->Pid());
  }
  const std::vector<std::string> typing = {"type", "--delay", "20", std::string(kTypedKeys, 'x')};
  Round round;
  const double wall0 = WallSeconds();
  const std::unique_ptr<Process> typingPlain = Type(plain, typing);
  const std::unique_ptr<Process> typingRecording = Type(recording, typing);
  if (typingPlain->Wait().Status != 0 || typingRecording->Wait().Status != 0) Fail("xdotool could not type");
  round.TypingSeconds = WallSeconds() - wall0;
  round.MoreCpuSeconds = (PreciseCpuSeconds(recording.Tolvar->Pid()) - recording.Cpu0) -
                         (PreciseCpuSeconds(plain.Tolvar->Pid()) - plain.Cpu0);
  for (TypedWindow* window : {&plain, &recording}) {
    window->Tolvar->Signal(SIGTERM);
    if (window->Tolvar->Wait().Status != 0) Fail("tolvar did not end with status 0");
    testing::StopXvfb(window->Display.Pid);
  }
  Replay replay;
  ReplayError error;
  if (!ReadReplayFile(recording.Folder / "typed.replay", replay, error)) Fail("the window's replay: " + error.Message);
  round.KeysRecorded = static_cast<int>(replay.Events.size());
  std::filesystem::remove_all(plain.Folder);
  std::filesystem::remove_all(recording.Folder);
  return round;
}

void MeasureWindowRecording()
{
  double share = 0;
  double perKey = 0;
  double typingSeconds = 0;
  for (int i = 0; i < kWindowRounds; ++i) {
    const Round round = MeasureRound();
    typingSeconds += round.TypingSeconds / kWindowRounds;
    share += round.MoreCpuSeconds / round.TypingSeconds / kWindowRounds;
    perKey += round.MoreCpuSeconds / round.KeysRecorded / kWindowRounds;
    std::printf("  round %d: the recording tolvar used %+.1f ms of CPU more over %.1f s of typing, %d keys recorded\n",
                i + 1, round.MoreCpuSeconds * 1000, round.TypingSeconds, round.KeysRecorded);
  }
  const double heldKeyPerSecond = static_cast<double>(kTypematicRepeatsPer10Seconds) / 10;
  ReportTarget(Format("the window under Xvfb, %d keys typed at its menu (%.0f keys/s) into two tolvars at once, one "
                      "with --record, the CPU share it took more while typing",
                      kTypedKeys, kTypedKeys / typingSeconds),
               Format("%+.4f (%.1f us of CPU more per key; at a held key's repeat, %.1f keys/s, %+.4f)", share,
                      perKey * 1e6, heldKeyPerSecond, perKey * heldKeyPerSecond),
               Format("under %.3f", kRecordingCpuTarget), share < kRecordingCpuTarget);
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
