// tolvar-run's command line, parsed into a plain record by the programs'
// one table of rules (common/command_line.h).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tolvar {

struct RunOptions {
  bool Help = false;
  bool Version = false;
  std::optional<std::uint64_t> Seed;       // --seed N
  std::optional<std::uint32_t> HeapBytes;  // --heap BYTES
  std::optional<std::int64_t> MaxMs;       // --max-ms N
  std::string ScriptPath;                  // --script FILE
  bool RealTime = false;
  bool Autopilot = false;
  std::string RecordPath;  // --record FILE
  std::string ReplayPath;  // --replay FILE
  bool operator==(const RunOptions&) const = default;
};

// The arguments after the program's name. False, with a one-line reason
// in `error`, for a bad command line.
bool ParseRunOptions(std::span<const std::string_view> arguments, RunOptions& options, std::string& error);

// The usage lines, and the whole help.
std::string_view RunUsage();
std::string RunHelp();

}  // namespace tolvar
