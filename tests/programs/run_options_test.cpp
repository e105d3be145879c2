// tolvar-run's command line: a table of good and bad command lines, each
// bad one with the whole line it must give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "programs/command_line_case.h"
#include "support/case_name.h"
#include "tolvar-run/run_options.h"

namespace tolvar::testing {
namespace {

using RunOptionsCase = CommandLineCase<RunOptions>;

// Builds the options a good line must give from the defaults and the few fields `set` changes. A
// row thus names only what its line asks for, and the comparison also catches a parser that
// touches another field. The parameter is a plain function pointer: a lambda converts to it only
// while it captures nothing.
RunOptions With(void (*set)(RunOptions&))
{
  RunOptions options;
  set(options);
  return options;
}

// Limits are tested on both sides. The largest seed is 2^64 - 1 and the largest heap 2^32 - 1, and
// one more is refused as no number instead of wrapping to 0; the longest run is 604'800'000 ms,
// which is 7 × 24 × 3600 × 1000. A sign or a space beside the digits is refused too. In a bad row
// the {} for the options is not compared. The row Nothing has {} and nullptr: an empty line is
// good and gives the defaults.
const RunOptionsCase kCases[] = {
    {"Nothing", {}, {}, nullptr},
    {"SeedAsTheNextArgument", {"--seed", "5"}, With([](RunOptions& o) { o.Seed = 5; }), nullptr},
    {"SeedAfterAnEqualsSign", {"--seed=5"}, With([](RunOptions& o) { o.Seed = 5; }), nullptr},
    {"SeedZero", {"--seed", "0"}, With([](RunOptions& o) { o.Seed = 0; }), nullptr},
    {"TheLargestSeed",
     {"--seed", "18446744073709551615"},
     With([](RunOptions& o) { o.Seed = 18446744073709551615u; }),
     nullptr},
    {"ASeedPastTheLargest",
     {"--seed", "18446744073709551616"},
     {},
     "--seed needs a number, not '18446744073709551616'"},
    {"ASeedOfLetters", {"--seed", "x"}, {}, "--seed needs a number, not 'x'"},
    {"ANegativeSeed", {"--seed", "-1"}, {}, "--seed needs a number, not '-1'"},
    {"ASeedWithAPlus", {"--seed=+5"}, {}, "--seed needs a number, not '+5'"},
    {"ASeedWithASpace", {"--seed", "5 "}, {}, "--seed needs a number, not '5 '"},
    {"AnEmptySeed", {"--seed="}, {}, "--seed needs a number, not ''"},
    {"SeedWithoutAValue", {"--seed"}, {}, "--seed needs a number"},
    {"MaxMs", {"--max-ms", "1000"}, With([](RunOptions& o) { o.MaxMs = 1000; }), nullptr},
    {"TheLongestRun", {"--max-ms=604800000"}, With([](RunOptions& o) { o.MaxMs = 604'800'000; }), nullptr},
    {"PastTheLongestRun",
     {"--max-ms", "604800001"},
     {},
     "--max-ms needs a number of milliseconds, at most 604800000, not '604800001'"},
    {"MaxMsWithoutAValue", {"--max-ms"}, {}, "--max-ms needs a number of milliseconds, at most 604800000"},
    {"Heap", {"--heap", "300000"}, With([](RunOptions& o) { o.HeapBytes = 300'000; }), nullptr},
    {"TheLargestHeap", {"--heap=4294967295"}, With([](RunOptions& o) { o.HeapBytes = 4'294'967'295u; }), nullptr},
    {"AHeapPastFourGigabytes", {"--heap", "4294967296"}, {}, "--heap needs a number of bytes, not '4294967296'"},
    {"ANegativeHeap", {"--heap", "-1"}, {}, "--heap needs a number of bytes, not '-1'"},
    {"Script", {"--script", "s.txt"}, With([](RunOptions& o) { o.ScriptPath = "s.txt"; }), nullptr},
    {"AScriptWithASpace",
     {"--script=my scripts/s.txt"},
     With([](RunOptions& o) { o.ScriptPath = "my scripts/s.txt"; }),
     nullptr},
    {"ScriptWithoutAFile", {"--script"}, {}, "--script needs a file"},
    {"RealTimeAndAutopilot",
     {"--real-time", "--autopilot"},
     With([](RunOptions& o) {
       // Two switches in a row: the first must not take the second for its value.
       o.RealTime = true;
       o.Autopilot = true;
     }),
     nullptr},
    {"Record",
     {"--seed", "4", "--record", "s.replay"},
     With([](RunOptions& o) {
       // Recording goes together with a seed; only a replay refuses one.
       o.Seed = 4;
       o.RecordPath = "s.replay";
     }),
     nullptr},
    {"Replay",
     {"--replay=s.replay", "--script", "look.txt"},
     With([](RunOptions& o) {
       o.ReplayPath = "s.replay";
       // A script is not among the things a replay refuses, so both paths are kept. The line also
       // mixes the two ways of giving a value, after an equals sign and as the next argument.
       o.ScriptPath = "look.txt";
     }),
     nullptr},
    {"ReplayWithoutAFile", {"--replay"}, {}, "--replay needs a file"},
    // Not taken for no option at all: the run would go on without it.
    {"ReplayOfAnEmptyName", {"--replay", ""}, {}, "--replay needs a file: '' names none"},
    {"RecordIntoAnEmptyName", {"--record="}, {}, "--record needs a file: '' names none"},
    {"ScriptOfAnEmptyName", {"--script", ""}, {}, "--script needs a file: '' names none"},
    {"Help", {"--help"}, With([](RunOptions& o) { o.Help = true; }), nullptr},
    {"ShortHelp", {"-h"}, With([](RunOptions& o) { o.Help = true; }), nullptr},
    {"Version", {"--version"}, With([](RunOptions& o) { o.Version = true; }), nullptr},
    // Help is help, whatever else the line asks for together.
    {"HelpBesideAReplayWithASeed",
     {"--replay", "old.replay", "--seed", "3", "--help"},
     With([](RunOptions& o) {
       // Without --help this line is refused, as ReplayWithASeed shows. With it the line is good,
       // yet the path and the seed read before it stay in the options, so the expected value must
       // name them as well.
       o.ReplayPath = "old.replay";
       o.Seed = 3;
       o.Help = true;
     }),
     nullptr},
    {"AnUnknownOption", {"--frob"}, {}, "unknown option '--frob'"},
    {"AnUnknownOptionWithAValue", {"--frob=1"}, {}, "unknown option '--frob'"},
    {"AnUnknownShortOption", {"-x"}, {}, "unknown option '-x'"},
    {"AValueForASwitch", {"--autopilot=yes"}, {}, "--autopilot takes no value"},
    {"AFileWithoutAnOption", {"session.txt"}, {}, "unknown argument 'session.txt'"},
    {"AnOptionAfterTheEndOfOptions", {"--", "--seed"}, {}, "unknown argument '--seed'"},
    {"AnArgumentShownEscaped", {"\x1b[2J"}, {}, "unknown argument '\\x1b[2J'"},
    {"ABadOneAfterGoodOnes", {"--seed", "1", "--autopilot", "--nope"}, {}, "unknown option '--nope'"},
    {"ReplayWithASeed",
     {"--replay", "r", "--seed", "3"},
     {},
     "--replay plays the recorded session alone: no --record, --autopilot, --seed or --heap"},
    {"ReplayWithAHeap",
     {"--heap=300000", "--replay=r"},
     {},
     "--replay plays the recorded session alone: no --record, --autopilot, --seed or --heap"},
    {"ReplayWithTheAutopilot",
     {"--autopilot", "--replay", "r"},
     {},
     "--replay plays the recorded session alone: no --record, --autopilot, --seed or --heap"},
    {"ReplayAndRecord",
     {"--replay", "r", "--record", "n"},
     {},
     "--replay plays the recorded session alone: no --record, --autopilot, --seed or --heap"},
    {"ReplayOnTheRealClock",
     {"--replay", "r", "--real-time"},
     {},
     "replays are recorded and played in virtual time, not with --real-time"},
    {"RecordOnTheRealClock",
     {"--record", "n", "--real-time"},
     {},
     "replays are recorded and played in virtual time, not with --real-time"},
};

// Each row runs as a test of its own, so one bad row does not hide the others.
class RunOptionsTest : public ::testing::TestWithParam<RunOptionsCase> {};

// The shared helper compares options only for good rows and the whole error line only for bad
// ones.
TEST_P(RunOptionsTest, ParsesOrSaysWhyNot) { ExpectParsedAsTheCaseSays(GetParam(), ParseRunOptions); }

// The prefix is the same as for tolvar-data's table; the suite's name keeps the two apart, and the
// unnamed namespace does the same for the two kCases.
INSTANTIATE_TEST_SUITE_P(CommandLines, RunOptionsTest, ::testing::ValuesIn(kCases), CaseName());

// Ties the help text to the options by their spelling, with the word that stands for a value where
// there is one. The list is kept by hand, so a new option must be added to it to be covered.
TEST(RunOptionsHelp, NamesEveryOptionAndBeginsWithTheUsage)
{
  const std::string help = RunHelp();
  // The usage must open the help word for word, so a change to one has to reach the other.
  EXPECT_TRUE(help.starts_with(RunUsage()));
  for (const char* option : {"--seed N", "--script FILE", "--max-ms N", "--heap BYTES", "--real-time", "--autopilot",
                             "--record FILE", "--replay FILE", "--help, -h", "--version"}) {
    // The line feed and two spaces tie the match to the start of an indented line: an option
    // merely mentioned in another one's description does not count.
    EXPECT_NE(help.find(std::string("\n  ") + option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace tolvar::testing
