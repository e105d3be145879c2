// tolvar: the game in a window. It plays with the data file TOLVAR.DAT of
// the current folder; the exit status is the program's. --record FILE
// writes the session's replay, --replay FILE shows one (docs/replays.md).
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/replay_session.h"
#include "common/session_recording.h"
#include "frame/program.h"
#include "host/common/real_clock.h"
#include "host/window/window_host.h"
#include "machine/machine.h"

namespace {
constexpr int kUsageExitStatus = 2;
constexpr const char* kSeedVariable = "TOLVAR_SEED";
}  // namespace

int main(int argc, char** argv)
{
  using namespace tolvar;
  std::string recordPath;
  std::string replayPath;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--record" || arg == "--replay") && i + 1 < argc && recordPath.empty() && replayPath.empty()) {
      (arg == "--record" ? recordPath : replayPath) = argv[++i];
      continue;
    }
    std::fputs("usage: tolvar [--record FILE | --replay FILE], in the folder that holds TOLVAR.DAT\n", stderr);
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
  ReplaySession replay("tolvar");
  SessionRecording recording;
  std::string error;
  if (!replayPath.empty() && !replay.Prepare(replayPath, ReplayDataFile::PrivateCopy, config, error)) {
    std::fprintf(stderr, "tolvar: %s\n", error.c_str());
    return kReplayFailedExitStatus;
  }
  // Without a data file to record on, the game says what it misses.
  if (!recordPath.empty() && !recording.Start(recordPath, config, error)) {
    std::fprintf(stderr, "tolvar: no replay recorded: %s\n", error.c_str());
    recordPath.clear();
  }
  if (!replayPath.empty()) host.PlayBack(replay.Playback());
  Machine machine(host, config);
  if (!recordPath.empty()) recording.Attach(machine);
  int status = machine.Run(TolvarProgram);
  if (!recordPath.empty()) error = recording.Finish(machine, status);
  if (!replayPath.empty()) status = replay.Finish(machine, status, error);
  if (!error.empty()) std::fprintf(stderr, "tolvar: %s\n", error.c_str());
  host.Finish(status);
  return status;
}
