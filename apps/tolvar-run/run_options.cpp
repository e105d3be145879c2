/*
 * Turns tolvar-run's arguments into a RunOptions record and supplies the usage and help texts.
 * ParseRunOptions clears the record and hands the arguments to ParseCommandLine with the table
 * from Rules(), whose handlers each check one value and store it. Combinations of options are
 * judged afterwards, since a handler deals with its own option alone. A refusal comes back as
 * false with the reason in the caller's error string, and the record may then be partly filled.
 */
#include "tolvar-run/run_options.h"

#include <array>
#include <vector>

#include "common/command_line.h"
#include "host/headless/script.h"

namespace tolvar {

namespace {

constexpr std::string_view kUsage =
    "usage: tolvar-run [--seed N] [--script FILE] [--max-ms N] [--heap BYTES] [--real-time] [--autopilot]\n"
    "                  [--record FILE | --replay FILE] [--help] [--version]\n";

// The literal opens with a line break, which gives the blank line after the usage in RunHelp.
// Neither text is built from Rules(), so a new option has to be written into both by hand.
constexpr std::string_view kHelpBody = R"(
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

constexpr std::string_view kAFile = "a file";
constexpr std::string_view kANumber = "a number";
constexpr std::string_view kANumberOfBytes = "a number of bytes";
// "a number of milliseconds, at most 604800000": the longest run a script
// may ask for.
std::string_view ANumberOfMilliseconds()
{
  // Static, so that the returned view does not outlast the characters it points to.
  static const std::string text = "a number of milliseconds, at most " + std::to_string(kLongestRunMs);
  return text;
}

// Leaves `into` untouched on failure and words the message with the phrase in `needs`. `most` is
// the parser's limit: for --heap it is 4294967295, so that 4294967296 is refused here rather than
// cut to 0 by the later cast to 32 bits.
bool NumberInto(std::string_view name, std::string_view needs, std::string_view value, std::uint64_t most,
                std::uint64_t& into, std::string& error)
{
  const std::optional<std::uint64_t> number = ParseWholeNumber(value, most);
  if (number) into = *number;
  if (!number) error = NeedsAValue(name, needs) + ", not " + QuotedArgument(value);
  return number.has_value();
}

// Made at the first parse, as the longest run's text is.
std::span<const OptionRule<RunOptions>> Rules()
{
  // The count must match the entries: one entry too many does not compile, one too few leaves a
  // blank rule at the end. Static storage keeps the returned span valid after the call.
  static const std::array<OptionRule<RunOptions>, 11> rules = {{
      {"--seed", kANumber,
       [](RunOptions& o, std::string_view value, std::string& error) {
         // Parsed into a local because Seed is optional: it is not set when the value is bad, and
         // --seed 0 still counts as a seed given.
         std::uint64_t seed = 0;
         if (!NumberInto("--seed", kANumber, value, UINT64_MAX, seed, error)) return false;
         o.Seed = seed;
         return true;
       }},
      {"--script", kAFile,
       [](RunOptions& o, std::string_view value, std::string& error) {
         return PathInto("--script", kAFile, value, o.ScriptPath, error);
       }},
      {"--max-ms", ANumberOfMilliseconds(),
       [](RunOptions& o, std::string_view value, std::string& error) {
         std::uint64_t ms = 0;
         if (!NumberInto("--max-ms", ANumberOfMilliseconds(), value, kLongestRunMs, ms, error)) return false;
         o.MaxMs = static_cast<std::int64_t>(ms);
         return true;
       }},
      {"--heap", kANumberOfBytes,
       [](RunOptions& o, std::string_view value, std::string& error) {
         std::uint64_t bytes = 0;
         if (!NumberInto("--heap", kANumberOfBytes, value, UINT32_MAX, bytes, error)) return false;
         o.HeapBytes = static_cast<std::uint32_t>(bytes);
         return true;
       }},
      {"--real-time", "", [](RunOptions& o, std::string_view, std::string&) { return o.RealTime = true; }},
      {"--autopilot", "", [](RunOptions& o, std::string_view, std::string&) { return o.Autopilot = true; }},
      {"--record", kAFile,
       [](RunOptions& o, std::string_view value, std::string& error) {
         return PathInto("--record", kAFile, value, o.RecordPath, error);
       }},
      {"--replay", kAFile,
       [](RunOptions& o, std::string_view value, std::string& error) {
         return PathInto("--replay", kAFile, value, o.ReplayPath, error);
       }},
      {"--help", "", [](RunOptions& o, std::string_view, std::string&) { return o.Help = true; }},
      {"-h", "", [](RunOptions& o, std::string_view, std::string&) { return o.Help = true; }},
      {"--version", "", [](RunOptions& o, std::string_view, std::string&) { return o.Version = true; }},
  }};
  return rules;
}

}  // namespace

bool ParseRunOptions(std::span<const std::string_view> arguments, RunOptions& options, std::string& error)
{
  // Nothing from an earlier parse may carry over into this one.
  options = RunOptions{};
  std::vector<std::string_view> operands;
  if (!ParseCommandLine<RunOptions>(arguments, Rules(), options, operands, error)) return false;
  if (!operands.empty()) {
    error = "unknown argument " + QuotedArgument(operands.front());
    return false;
  }
  // Help and version come before the combination checks: --help --replay a --real-time is
  // accepted, though a stray operand has already been refused above.
  if (options.Help || options.Version) return true;
  // An empty path stands for an option not given. Seed and HeapBytes are tested for presence, not
  // value, so --seed 0 beside --replay is refused too.
  const bool replaying = !options.ReplayPath.empty();
  // A replay brings its own seed and heap.
  if (replaying && (!options.RecordPath.empty() || options.Autopilot || options.Seed || options.HeapBytes)) {
    error = "--replay plays the recorded session alone: no --record, --autopilot, --seed or --heap";
    return false;
  }
  if ((replaying || !options.RecordPath.empty()) && options.RealTime) {
    error = "replays are recorded and played in virtual time, not with --real-time";
    return false;
  }
  return true;
}

std::string_view RunUsage() { return kUsage; }

std::string RunHelp() { return std::string(kUsage) + std::string(kHelpBody); }

}  // namespace tolvar
