// tolvar: the game in a window. It takes no command-line arguments and
// plays with the data file TOLVAR.DAT of the current folder; the exit
// status is the program's.
#include <signal.h>

#include <cstdio>
#include <cstdlib>

#include "frame/program.h"
#include "host/common/real_clock.h"
#include "host/window/window_host.h"
#include "machine/machine.h"

namespace {
constexpr int kUsageExitStatus = 2;
constexpr const char* kSeedVariable = "TOLVAR_SEED";
}  // namespace

int main(int argc, char** /*argv*/)
{
  using namespace tolvar;
  if (argc > 1) {
    std::fputs("tolvar: takes no arguments; start it in the folder that holds TOLVAR.DAT\n", stderr);
    return kUsageExitStatus;
  }
  // A console on a closed pipe is a failed write, not the end of the game.
  signal(SIGPIPE, SIG_IGN);

  WindowHost host;
  MachineConfig config;
  config.StartTimeOfDayMs = LocalTimeOfDayMs();
  // For tests only: the same seed gives the same food, game after game.
  if (const char* seed = std::getenv(kSeedVariable); seed != nullptr && *seed != '\0') {
    config.Seed = std::strtoull(seed, nullptr, 10);
  }
  Machine machine(host, config);
  const int status = machine.Run(TolvarProgram);
  host.Finish(status);
  return status;
}
