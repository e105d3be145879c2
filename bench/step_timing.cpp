// step_timing: the period of a game's step at level 1 on the real clock
// against its length in machine time (5 ticks of TickCount from its reset,
// then StepDelay, about 130 ms); the target is within 2 %. The game is
// played by tolvar-run's host, once in virtual time and once on the real
// clock, and the steps are timed where the head moves.
#include <cmath>
#include <cstdio>
#include <vector>

#include "frame/program.h"
#include "game/game_state.h"
#include "host/common/real_clock.h"
#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "machine/machine.h"
#include "support/bench_x.h"

namespace {

using namespace tolvar;

constexpr double kTargetPercent = 2.0;
// The menu fades in, S, and the snake runs left from column 27 into the edge.
constexpr const char* kPlay = "wait 2000\nkey s\n";

std::vector<MachineTime> StepTimes(bool realTime, const std::filesystem::path& folder)
{
  std::string error;
  Script script;
  if (!ParseScript(kPlay, script, error)) bench::Fail("script: " + error);
  HeadlessOptions options;
  options.RealTime = realTime;
  options.EchoConsole = false;
  HeadlessHost host(script, options);
  std::vector<MachineTime> moves;
  Cell last{};
  host.OnEveryWait([&](MachineLink&, WaitReason) {
    const SnakeNode* node = GameState.Snake;
    if (node == nullptr || GameState.GameEnded != 0) return;
    while (node->Next != nullptr) node = node->Next;
    const Cell head{node->Row, node->Col};
    if (head != last) {
      moves.push_back(CurrentMachine().Now());
      last = head;
    }
  });
  MachineConfig config;
  config.Seed = 1;
  config.CurrentDirectory = folder;
  Machine machine(host, config);
  const int status = machine.Run(TolvarProgram);
  if (status != 0) bench::Fail("the game ended with " + std::to_string(status));
  return moves;
}

// The mean period between the first and the last move.
double MeanPeriodMs(const std::vector<MachineTime>& moves)
{
  if (moves.size() < 3) bench::Fail("too few steps");
  return static_cast<double>(moves.back() - moves[1]) / static_cast<double>(moves.size() - 2) / kNsPerMs;
}

}  // namespace

int main()
{
  const std::filesystem::path folder = bench::FolderWithDataFile();
  const std::vector<MachineTime> virtualMoves = StepTimes(false, folder);
  const std::vector<MachineTime> realMoves = StepTimes(true, folder);
  std::filesystem::remove_all(folder);
  const double virtualMs = MeanPeriodMs(virtualMoves);
  const double realMs = MeanPeriodMs(realMoves);
  const double off = 100.0 * (realMs - virtualMs) / virtualMs;
  std::printf(
      "step at level 1: %.3f ms in virtual time (%zu steps), %.3f ms on the real clock (%zu steps), off by "
      "%+.3f %% (target within %.0f %%: %s)\n",
      virtualMs, virtualMoves.size() - 2, realMs, realMoves.size() - 2, off, kTargetPercent,
      std::fabs(off) <= kTargetPercent ? "met" : "MISSED");
  return 0;
}
