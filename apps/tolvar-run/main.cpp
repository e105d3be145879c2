// tolvar-run: the whole program on the headless host, by default in virtual
// time, driven by a script. The exit status and the console output are the
// program's.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "common/replay_session.h"
#include "common/session_recording.h"
#include "frame/program.h"
#include "host/common/real_clock.h"
#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "machine/machine.h"
#include "players/autopilot.h"
#include "tolvar_version.h"

namespace {

constexpr const char* kUsage =
    "usage: tolvar-run [--seed N] [--script FILE] [--max-ms N] [--heap BYTES] [--real-time] [--autopilot]\n"
    "                  [--record FILE | --replay FILE] [--help] [--version]\n";

constexpr const char* kHelp = R"(
Runs Tolvar without a window, with the data file TOLVAR.DAT of the current
folder, in virtual time, driven by a script; the exit status is the game's.

  --seed N         the random generator's seed instead of the time of day
  --script FILE    the script to follow
  --max-ms N       end after N ms of machine time, with status 124
  --heap BYTES     the virtual PC's free memory
  --real-time      run on the real clock
  --autopilot      steer every game like a player
  --record FILE    write the session's replay into FILE
  --replay FILE    play the replay in FILE (docs/replays.md)
  --help, -h       this help
  --version        the version

A script has one command a line (# starts a comment): wait MS, await,
key NAME... (a character, Enter, Up, F1, CtrlBreak, code:N, scan:N),
type TEXT, snap FILE.png, screen FILE, dac FILE, quit. The game's keys:
at the menu S plays, B the best scores, C the information, D leaves; in a
game the arrows steer and P pauses.
)";

std::optional<unsigned long long> ParseNumber(const char* text)
{
  if (text == nullptr || *text == '\0' || *text == '-') return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (errno != 0 || *end != '\0') return std::nullopt;
  return value;
}

int UsageError(const std::string& message)
{
  std::fprintf(stderr, "tolvar-run: %s\n%s", message.c_str(), kUsage);
  return tolvar::kRunnerErrorExitStatus;
}

}  // namespace

int main(int argc, char** argv)
{
  using namespace tolvar;
  MachineConfig config;
  config.StartTimeOfDayMs = LocalTimeOfDayMs();
  HeadlessOptions options;
  std::string scriptPath;
  bool autopilot = false;
  std::string recordPath;
  std::string replayPath;
  bool machineGiven = false;  // --seed or --heap, which a replay brings

  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    const auto number = [&](unsigned long long max) -> std::optional<unsigned long long> {
      const std::optional<unsigned long long> n = ParseNumber(value);
      if (!n || *n > max) return std::nullopt;
      ++i;
      return n;
    };
    if (arg == "--seed") {
      const auto n = number(UINT64_MAX);
      if (!n) return UsageError("--seed needs a number");
      config.Seed = *n;
      machineGiven = true;
    } else if (arg == "--script") {
      if (value == nullptr) return UsageError("--script needs a file");
      scriptPath = value;
      ++i;
    } else if (arg == "--max-ms") {
      const auto n = number(static_cast<unsigned long long>(kLongestRunMs));
      if (!n) return UsageError("--max-ms needs a number of milliseconds, at most " + std::to_string(kLongestRunMs));
      options.TimeLimit = static_cast<MachineTime>(*n) * kNsPerMs;
    } else if (arg == "--heap") {
      const auto n = number(UINT32_MAX);
      if (!n) return UsageError("--heap needs a number of bytes");
      config.HeapBytes = static_cast<std::uint32_t>(*n);
      machineGiven = true;
    } else if (arg == "--real-time") {
      options.RealTime = true;
    } else if (arg == "--autopilot") {
      autopilot = true;
    } else if (arg == "--record" || arg == "--replay") {
      if (value == nullptr) return UsageError(std::string(arg) + " needs a file");
      (arg == "--record" ? recordPath : replayPath) = value;
      ++i;
    } else if (arg == "--help" || arg == "-h") {
      std::printf("%s%s", kUsage, kHelp);
      return 0;
    } else if (arg == "--version") {
      std::printf("tolvar-run %s\n", kTolvarVersion);
      return 0;
    } else {
      return UsageError("unknown argument '" + std::string(arg) + "'");
    }
  }

  const bool replaying = !replayPath.empty();
  if (replaying && (!recordPath.empty() || autopilot || machineGiven)) {
    return UsageError("--replay plays the recorded session alone: no --record, --autopilot, --seed or --heap");
  }
  if ((replaying || !recordPath.empty()) && options.RealTime) {
    return UsageError("replays are recorded and played in virtual time, not with --real-time");
  }

  Script script;
  if (!scriptPath.empty()) {
    // A folder reads as empty, a FIFO blocks, a device may never end.
    struct stat info {};
    if (stat(scriptPath.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
      return UsageError("the script " + scriptPath + " is not a regular file");
    }
    std::ifstream in(scriptPath, std::ios::binary);
    if (!in) return UsageError("cannot read the script " + scriptPath);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!ParseScript(text.str(), script, error)) {
      std::fprintf(stderr, "tolvar-run: %s:%s\n", scriptPath.c_str(), error.c_str());
      return kRunnerErrorExitStatus;
    }
  }
  // A replay brings all the input; the script only looks.
  if (const int line = FirstInputLine(script); replaying && line != 0) {
    std::fprintf(stderr, "tolvar-run: %s:%d: next to --replay a script has only snap, screen, dac and wait\n",
                 scriptPath.c_str(), line);
    return kRunnerErrorExitStatus;
  }
  ReplaySession replay("tolvar-run");
  SessionRecording recording;
  std::string error;
  if ((replaying && !replay.Prepare(replayPath, ReplayDataFile::InPlace, config, error)) ||
      (!recordPath.empty() && !recording.Start(recordPath, config, error))) {
    std::fprintf(stderr, "tolvar-run: %s\n", error.c_str());
    return kRunnerErrorExitStatus;
  }

  HeadlessHost host(std::move(script), options);
  if (replaying) host.PlayBack(replay.Playback());
  // Steers every game; the script still starts them and answers their ends.
  Autopilot pilot;
  if (autopilot) host.OnEveryWait([&pilot](MachineLink& link, WaitReason reason) { pilot.OnWait(link, reason); });
  Machine machine(host, config);
  if (!recordPath.empty()) recording.Attach(machine);
  int status = machine.Run(TolvarProgram);
  if (!recordPath.empty()) error = recording.Finish(machine, status);
  if (replaying) status = replay.Finish(machine, status, error);
  if (!error.empty()) {
    std::fprintf(stderr, "tolvar-run: %s\n", error.c_str());
    status = kRunnerErrorExitStatus;
  }
  if (autopilot) {
    const AutopilotLog& log = pilot.Log();
    std::fprintf(stderr,
                 "tolvar-run: autopilot: %d games started, %d won, %d lost, %lld keys pressed, %.3f s of machine "
                 "time\n",
                 log.GamesStarted, log.GamesWon, log.GamesLost, static_cast<long long>(log.KeysPressed),
                 static_cast<double>(host.Now()) / static_cast<double>(kNsPerSecond));
  }
  return status;
}
