// tolvar-run: the whole program on the headless host, by default in virtual
// time, driven by a script. The exit status and the console output are the
// program's.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/replay_session.h"
#include "common/session_recording.h"
#include "files/native_files.h"
#include "files/shown_text.h"
#include "frame/program.h"
#include "host/common/real_clock.h"
#include "host/headless/headless_host.h"
#include "host/headless/script.h"
#include "machine/machine.h"
#include "players/autopilot.h"
#include "tolvar-run/run_options.h"
#include "tolvar_version.h"

namespace {

// Prints the message and the usage on standard error and returns the exit status, so main can
// refuse in one statement.
int UsageError(const std::string& message)
{
  std::fprintf(stderr, "tolvar-run: %s\n%s", message.c_str(), std::string(tolvar::RunUsage()).c_str());
  return tolvar::kRunnerErrorExitStatus;
}

}  // namespace

int main(int argc, char** argv)
{
  using namespace tolvar;
  // Comes before `arguments` is built, since its views point into argv.
  UseUtf8Arguments(argc, argv);
  UseBinaryStandardStreams();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  RunOptions run;
  std::string parseError;
  if (!ParseRunOptions(arguments, run, parseError)) return UsageError(parseError);
  // Help and version end the run here, before any file is opened or checked.
  if (run.Help) {
    std::fputs(RunHelp().c_str(), stdout);
    return 0;
  }
  if (run.Version) {
    std::printf("tolvar-run %s\n", kTolvarVersion);
    return 0;
  }
  MachineConfig config;
  // The local time, seed and heap size set here hold for a run without a replay; Prepare replaces
  // the whole configuration with the recorded one.
  config.StartTimeOfDayMs = LocalTimeOfDayMs();
  if (run.Seed) config.Seed = *run.Seed;
  if (run.HeapBytes) config.HeapBytes = *run.HeapBytes;
  HeadlessOptions options;
  // Converted before multiplying, so the product is computed in MachineTime: 1500 ms becomes
  // 1,500,000,000 ns.
  if (run.MaxMs) options.TimeLimit = static_cast<MachineTime>(*run.MaxMs) * kNsPerMs;
  options.RealTime = run.RealTime;
  const bool replaying = !run.ReplayPath.empty();

  const std::string shownScript = ShownText(run.ScriptPath);
  Script script;
  if (!run.ScriptPath.empty()) {
    // A folder reads as empty, a FIFO blocks, a device may never end.
    PathFacts facts;
    // A missing script passes this test and is refused by the failed open below.
    if (FactsOfPath(PathFromUtf8(run.ScriptPath), facts) == 0 && facts.Kind != PathKind::File) {
      return UsageError("the script " + shownScript + " is not a regular file");
    }
    std::ifstream in(PathFromUtf8(run.ScriptPath), std::ios::binary);
    if (!in) return UsageError("cannot read the script " + shownScript);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!ParseScript(text.str(), script, error)) {
      std::fprintf(stderr, "tolvar-run: %s:%s\n", shownScript.c_str(), error.c_str());
      return kRunnerErrorExitStatus;
    }
  }
  // A replay brings all the input; the script only looks.
  if (const int line = FirstInputLine(script); replaying && line != 0) {
    // FirstInputLine gives 0 when the script holds no input, so any other number is the line to
    // name.
    std::fprintf(stderr, "tolvar-run: %s:%d: next to --replay a script has only snap, screen, dac and wait\n",
                 shownScript.c_str(), line);
    return kRunnerErrorExitStatus;
  }
  // Both are declared before the host and the machine and so outlive them: the host plays from the
  // replay's playback, the machine points at the recording's writer, and the private folder is
  // removed only after both are gone.
  ReplaySession replay("tolvar-run");
  SessionRecording recording;
  const std::filesystem::path recordPath = PathFromUtf8(run.RecordPath);
  std::string error;
  // CheckPath has to pass before Start, which opens the file for writing.
  if (!run.RecordPath.empty() &&
      (!SessionRecording::CheckPath(recordPath, config, error) || !recording.Start(recordPath, config, error))) {
    std::fprintf(stderr, "tolvar-run: %s\n", error.c_str());
    return kRunnerErrorExitStatus;
  }
  if (replaying) {
    const std::optional<std::filesystem::path> temporary = SystemTemporaryFolder(error);
    if (!temporary) {
      std::fprintf(stderr, "tolvar-run: no folder for the replay's copy of the data file: %s\n", error.c_str());
      return kRunnerErrorExitStatus;
    }
    // Must come before the machine is built, because it swaps in the recorded configuration and
    // the folder of the private copy.
    if (!replay.Prepare(PathFromUtf8(run.ReplayPath), *temporary, config, error)) {
      std::fprintf(stderr, "tolvar-run: %s\n", error.c_str());
      return kRunnerErrorExitStatus;
    }
    // The replay says how long it runs; only --max-ms cuts it shorter.
    if (!run.MaxMs) options.TimeLimit = replay.EndsAt();
  }

  // The time limit has to be settled by now, from --max-ms or from the replay's end, as the
  // options are handed over here.
  HeadlessHost host(std::move(script), options);
  if (replaying) host.PlayBack(replay.Playback());
  // Steers every game; the script still starts them and answers their ends.
  Autopilot pilot;
  if (run.Autopilot) host.OnEveryWait([&pilot](MachineLink& link, WaitReason reason) { pilot.OnWait(link, reason); });
  Machine machine(host, config);
  // Attached before Run, so that the recording misses none of the input.
  if (!run.RecordPath.empty()) recording.Attach(machine);
  int status = machine.Run(TolvarProgram);
  // The recording is finished first, with the status the program itself returned; replay.Finish
  // may then put another in its place.
  if (!run.RecordPath.empty()) error = recording.Finish(machine, status);
  if (replaying) status = replay.Finish(machine, status, error);
  // A message from either Finish makes the run fail with the runner's own status, even if the
  // program ended with 0.
  if (!error.empty()) {
    std::fprintf(stderr, "tolvar-run: %s\n", error.c_str());
    status = kRunnerErrorExitStatus;
  }
  if (run.Autopilot) {
    const AutopilotLog& log = pilot.Log();
    // Goes to standard error, so standard output stays the program's own. The time is the
    // machine's, not the time that passed outside: 2,500,000,000 ns shows as 2.500 s.
    std::fprintf(stderr,
                 "tolvar-run: autopilot: %d games started, %d won, %d lost, %lld keys pressed, %.3f s of machine "
                 "time\n",
                 log.GamesStarted, log.GamesWon, log.GamesLost, static_cast<long long>(log.KeysPressed),
                 static_cast<double>(host.Now()) / static_cast<double>(kNsPerSecond));
  }
  return status;
}
