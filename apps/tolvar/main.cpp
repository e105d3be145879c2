// tolvar: the game in a window, with the data file TOLVAR.DAT of the
// current folder. The command line and the settings file choose how the
// window starts (options.h, settings_file.h); --record FILE writes the
// session's replay, --replay FILE shows one (docs/replays.md), --list and
// --watch N list and show the kept ones. The exit status is the program's.
#include <SDL_main.h>  // on Windows, main is SDL2main's, with the command line in UTF-8
#include <signal.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/replay_session.h"
#include "common/session_recording.h"
#include "common/session_replays.h"
#include "datafile/layout.h"
#include "files/native_files.h"
#include "files/shown_text.h"
#include "frame/program.h"
#include "host/common/real_clock.h"
#include "host/window/window_host.h"
#include "machine/dos_files.h"
#include "machine/machine.h"
#include "tolvar/kept_replays.h"
#include "tolvar/options.h"
#include "tolvar/settings_file.h"
#include "tolvar/startup_advice.h"
#include "tolvar_version.h"

namespace {

using namespace tolvar;

// The settings file's values, its bad lines reported. A file that cannot
// be read is not written either: its lines would be lost.
WindowSettings LoadSettings(std::filesystem::path& path, std::string& text)
{
  if (path.empty()) return {};
  std::string error;
  if (!ReadSettingsText(path, text, error)) {
    std::fprintf(stderr, "tolvar: cannot read the settings, %s; starting with the defaults\n", error.c_str());
    path.clear();
    return {};
  }
  const ParsedSettings parsed = ParseSettings(text);
  for (const SettingsProblem& problem : parsed.Problems) {
    std::fprintf(stderr, "tolvar: %s:%d: %s\n", ShownPath(path).c_str(), problem.Line, problem.What.c_str());
  }
  return parsed.Values;
}

// Only the keys the player changed, into the file as it is by now.
void SaveSettings(const std::filesystem::path& path, const WindowChanges& changes)
{
  if (path.empty()) return;
  std::string error;
  if (!SaveSettingsChanges(path, changes, error)) {
    std::fprintf(stderr, "tolvar: settings not saved: %s\n", error.c_str());
  }
}

std::string Advice(const std::string& console, const std::filesystem::path& folder)
{
  std::error_code ignored;
  RunOutcome outcome;
  outcome.Console = console;
  outcome.Folder = std::filesystem::absolute(folder, ignored).lexically_normal();
  outcome.PlayFolder = PlayFolder();
  outcome.PlayLauncher = PlayLauncher();
  if (const std::optional<std::string> name = FindDirectoryEntry(outcome.Folder, kDataFileName)) {
    const std::uintmax_t length = std::filesystem::file_size(outcome.Folder / *name, ignored);
    if (!ignored) outcome.DataFileLength = length;
  }
  return AdviceFor(outcome);
}

}  // namespace

int main(int argc, char** argv)
{
  UseParentConsole();
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  TolvarOptions options;
  std::string error;
  if (!ParseOptions(arguments, options, error)) {
    std::fprintf(stderr, "tolvar: %s\n%s", error.c_str(), std::string(UsageLine()).c_str());
    return kUsageExitStatus;
  }
  if (options.Help) {
    std::fputs(HelpText().c_str(), stdout);
    return 0;
  }
  if (options.Version) {
    std::printf("tolvar %s\n", kTolvarVersion);
    return 0;
  }
  std::optional<std::uint64_t> seed;
  if (const char* text = std::getenv(kSeedVariable);
      text != nullptr && !SeedFromVariable(kSeedVariable, text, seed, error)) {
    std::fprintf(stderr, "tolvar: %s\n", error.c_str());
    return kUsageExitStatus;
  }
#ifdef SIGPIPE  // (Windows has no such signal)
  // A console on a closed pipe is a failed write, not the end of the game.
  signal(SIGPIPE, SIG_IGN);
#endif
  if (!options.Message.empty()) {
    // Below a line of the program's own, as the line tolvar adds to its
    // start-up messages; the window never opens.
    WindowHost host(WindowSettings{});
    host.ConsoleWrite("Tolvar could not start.\r\n");
    host.Finish(1, options.Message);
    return 0;
  }

  // The kept replays: those of --session-replays FOLDER, else replays/.
  const std::filesystem::path keptFolder =
      options.SessionReplays.empty() ? std::filesystem::path(kKeptReplaysFolder) : PathFromUtf8(options.SessionReplays);
  if (options.List) {
    std::fputs(KeptReplaysListing(keptFolder, KeptReplays(keptFolder)).c_str(), stdout);
    return 0;
  }
  if (options.Watch) {
    const std::vector<KeptReplay> kept = KeptReplays(keptFolder);
    if (*options.Watch > kept.size()) {
      const std::string refusal = ShownPath(keptFolder) + " holds " + std::to_string(kept.size()) +
                                  " kept replays, no number " + std::to_string(*options.Watch) + " (--list shows them)";
      std::fprintf(stderr, "tolvar: %s\n", refusal.c_str());
      return kUsageExitStatus;
    }
    options.ReplayPath = Utf8OfPath(kept[*options.Watch - 1].Path);
    options.SessionReplays.clear();
  }

  std::filesystem::path settingsPath = SettingsPath();
  std::string settingsText;
  const WindowSettings settings = WithOptions(LoadSettings(settingsPath, settingsText), options);

  WindowHost host(settings);
  MachineConfig config;
  config.StartTimeOfDayMs = LocalTimeOfDayMs();
  if (seed) config.Seed = *seed;
  ReplaySession replay("tolvar");
  SessionRecording recording;
  std::filesystem::path recordPath = PathFromUtf8(options.RecordPath);
  const std::filesystem::path sessionFolder = PathFromUtf8(options.SessionReplays);
  if (!sessionFolder.empty()) {
    std::error_code made;
    std::filesystem::create_directories(sessionFolder, made);
    recordPath = NewSessionReplayPath(sessionFolder, LocalTimeOf(std::time(nullptr)));
  }
  bool recordingOn = !recordPath.empty();
  const bool replaying = !options.ReplayPath.empty();
  if (replaying) {
    const std::optional<std::filesystem::path> temporary = SystemTemporaryFolder(error);
    if (!temporary) {
      std::fprintf(stderr, "tolvar: no folder for the replay's copy of the data file: %s\n", error.c_str());
      return kNoTemporaryFolderExitStatus;
    }
    if (!replay.Prepare(PathFromUtf8(options.ReplayPath), *temporary, config, error)) {
      std::fprintf(stderr, "tolvar: %s\n", error.c_str());
      return kReplayFailedExitStatus;
    }
  }
  // A path that is no place for a replay stops the program before the
  // game; without a data file to record on, or where the replay cannot
  // be written, the game plays on without one (and says what it misses).
  if (recordingOn && !SessionRecording::CheckPath(recordPath, config, error)) {
    std::fprintf(stderr, "tolvar: %s\n", error.c_str());
    return kUsageExitStatus;
  }
  if (recordingOn && !recording.Start(recordPath, config, error)) {
    std::fprintf(stderr, "tolvar: no replay recorded: %s\n", error.c_str());
    error.clear();
    recordingOn = false;
  }
  if (replaying) host.PlayBack(replay.Playback(), options.Speed.value_or(1), options.SkipIdle);
  Machine machine(host, config);
  if (recordingOn) recording.Attach(machine);
  int status = machine.Run(TolvarProgram);
  if (recordingOn) error = recording.Finish(machine, status);
  if (replaying) status = replay.Finish(machine, status, error);
  if (!error.empty()) std::fprintf(stderr, "tolvar: %s\n", error.c_str());
  // The watcher sees the replay's last picture until they close it.
  if (replaying) host.AwaitReplayClosed(error.empty());
  if (!sessionFolder.empty()) PruneSessionReplays(sessionFolder);
  const std::string advice = Advice(host.ConsoleText(), config.CurrentDirectory);
  if (!advice.empty()) std::fprintf(stderr, "tolvar: %s\n", advice.c_str());
  host.Finish(status, advice);
  SaveSettings(settingsPath, host.Changes());
  return status;
}
