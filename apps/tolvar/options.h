// tolvar's command line, parsed into a plain record. Each option is one
// row of the table in options.cpp (read by common/command_line.h); what it
// sets lasts for one run and overrides the settings file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/common/display_layout.h"
#include "host/window/window_settings.h"

namespace tolvar {

inline constexpr int kUsageExitStatus = 2;
// No temporary folder for a replay's private copy of the data file (TMPDIR
// missing, not a folder, relative): the system's fault, as a window that
// cannot open is.
inline constexpr int kNoTemporaryFolderExitStatus = 1;

struct TolvarOptions {
  bool Help = false;
  bool Version = false;
  std::optional<bool> Fullscreen;  // --fullscreen, --window: the last one counts
  std::optional<WindowSize> Size;  // --size WxH
  std::optional<ScalingMode> Scaling;
  bool NoFocusPause = false;
  std::string RecordPath;  // --record FILE: the session's replay goes there
  std::string ReplayPath;  // --replay FILE: the replay shown
  std::string Message;     // --show-message TEXT: shown as the program's last words, and nothing else
  // --session-replays FOLDER: every session recorded there, the best kept
  std::string SessionReplays;
  // Watching a replay (--replay or --watch): --speed N, one of
  // kReplaySpeeds, and --skip-idle.
  std::optional<int> Speed;
  bool SkipIdle = false;
  // --list: the kept replays listed; --watch N: the N-th of them shown.
  bool List = false;
  std::optional<std::uint64_t> Watch;
  bool operator==(const TolvarOptions&) const = default;
};

// The arguments after the program's name. False, with a one-line reason
// in `error`, for a bad command line.
bool ParseOptions(std::span<const std::string_view> arguments, TolvarOptions& options, std::string& error);

// The seed that the variable `name` (TOLVAR_SEED) holds as `text`: none
// for an empty one. False, with a one-line reason, for anything but a
// whole number that fits.
bool SeedFromVariable(std::string_view name, std::string_view text, std::optional<std::uint64_t>& seed,
                      std::string& error);

// "WxH", each side 1 to 16384.
std::optional<WindowSize> ParseWindowSize(std::string_view text);
std::string WindowSizeText(const WindowSize& size);

// The settings with the command line's choices over them.
WindowSettings WithOptions(WindowSettings settings, const TolvarOptions& options);

// The usage line, and the whole help (options and keys).
std::string_view UsageLine();
std::string HelpText();

}  // namespace tolvar
