// tolvar's command line: a table of good and bad command lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/common/gamepad_mapping.h"
#include "support/case_name.h"
#include "tolvar/options.h"

namespace tolvar::testing {
namespace {

// Puts each row's command line through ParseOptions as a gtest case of its own, then compares
// either the resulting options or a part of the error, as the row's Good decides. Separate tests
// lay parsed options over a WindowSettings with WithOptions, search HelpText for what a player has
// to find there, and pass seed texts to SeedFromVariable. The tables are constant and each test
// makes its own options, settings and error strings, so the tests can run in any order.
struct OptionsCase {
  const char* Name;
  // Views, not copies: they may point only at text that outlives the table, as string literals do.
  // A view of a temporary std::string would dangle before the test ran.
  std::vector<std::string_view> Arguments;
  bool Good;
  // Bad rows leave this at {}; the test does not look at it for them.
  TolvarOptions Expected;  // for a good line
  const char* Error;       // for a bad one: what the reason says
};

// gtest finds this through the argument's namespace, so it has to stay beside the struct. Without
// it a failing case would show its parameter as raw bytes.
void PrintTo(const OptionsCase& c, std::ostream* out) { *out << c.Name; }

// Builds the expected options from the defaults and lets the row set just the fields its line
// should change, so each field a row does not mention is expected at its default. It takes a plain
// function pointer, so the lambdas passed here cannot capture anything.
TolvarOptions With(void (*set)(TolvarOptions&))
{
  TolvarOptions options;
  set(options);
  return options;
}

// A row's Name becomes the end of its gtest name, so it must be unique in the table and made of
// letters, digits or underscores; gtest refuses to run with anything else. Good rows leave the
// last field unread.
const OptionsCase kCases[] = {
    {"Nothing", {}, true, {}, ""},
    {"Fullscreen", {"--fullscreen"}, true, With([](TolvarOptions& o) { o.Fullscreen = true; }), ""},
    {"Window", {"--window"}, true, With([](TolvarOptions& o) { o.Fullscreen = false; }), ""},
    {"TheLastOfFullscreenAndWindowCounts",
     {"--fullscreen", "--window"},
     true,
     With([](TolvarOptions& o) { o.Fullscreen = false; }),
     ""},
    {"SizeAsTheNextArgument",
     {"--size", "800x600"},
     true,
     With([](TolvarOptions& o) {
       o.Size = WindowSize{800, 600};
     }),
     ""},
    {"SizeAfterAnEqualsSign",
     {"--size=1024x768"},
     true,
     With([](TolvarOptions& o) {
       o.Size = WindowSize{1024, 768};
     }),
     ""},
    {"SizeBelowTheMinimumIsTakenAndRaisedLater",
     {"--size", "100x50"},
     true,
     With([](TolvarOptions& o) {
       // Small is not the same as zero: 100x50 passes through as typed, while 0x600 is refused
       // further down as not being a size at all.
       o.Size = WindowSize{100, 50};
     }),
     ""},
    {"ScalingInteger",
     {"--scaling", "integer"},
     true,
     With([](TolvarOptions& o) { o.Scaling = ScalingMode::Integer; }),
     ""},
    {"ScalingStretch",
     {"--scaling=stretch"},
     true,
     With([](TolvarOptions& o) { o.Scaling = ScalingMode::Stretch; }),
     ""},
    {"ScalingCrisp", {"--scaling", "crisp"}, true, With([](TolvarOptions& o) { o.Scaling = ScalingMode::Crisp; }), ""},
    {"NoFocusPause", {"--no-focus-pause"}, true, With([](TolvarOptions& o) { o.NoFocusPause = true; }), ""},
    {"Help", {"--help"}, true, With([](TolvarOptions& o) { o.Help = true; }), ""},
    {"ShortHelp", {"-h"}, true, With([](TolvarOptions& o) { o.Help = true; }), ""},
    {"Version", {"--version"}, true, With([](TolvarOptions& o) { o.Version = true; }), ""},
    {"All",
     {"--window", "--size", "640x480", "--scaling", "integer", "--no-focus-pause"},
     true,
     With([](TolvarOptions& o) {
       // Six arguments set four fields: --size and --scaling each use up the argument after them,
       // the two switches do not.
       o.Fullscreen = false;
       o.Size = WindowSize{640, 480};
       o.Scaling = ScalingMode::Integer;
       o.NoFocusPause = true;
     }),
     ""},
    {"Record",
     {"--record", "session.tolvar-replay"},
     true,
     With([](TolvarOptions& o) { o.RecordPath = "session.tolvar-replay"; }),
     ""},
    {"Replay",
     {"--replay=old.tolvar-replay"},
     true,
     With([](TolvarOptions& o) { o.ReplayPath = "old.tolvar-replay"; }),
     ""},
    {"ReplayFaster",
     {"--replay", "r", "--speed", "8", "--skip-idle"},
     true,
     With([](TolvarOptions& o) {
       o.ReplayPath = "r";
       o.Speed = 8;
       o.SkipIdle = true;
     }),
     ""},
    {"ReplayAtTheFastest",
     {"--speed=32", "--replay=r"},
     true,
     With([](TolvarOptions& o) {
       // The speed comes before the replay it needs. Whether they belong together can therefore be
       // judged only after the whole line is read, since --speed without a replay is an error in a
       // row below.
       o.ReplayPath = "r";
       o.Speed = 32;
     }),
     ""},
    {"List", {"--list"}, true, With([](TolvarOptions& o) { o.List = true; }), ""},
    {"ListOfAFolder",
     {"--list", "--session-replays", "kept"},
     true,
     With([](TolvarOptions& o) {
       // A folder may go with --list, because it says where to look; --speed, --watch and --replay
       // beside it are refused in later rows.
       o.List = true;
       o.SessionReplays = "kept";
     }),
     ""},
    {"Watch",
     {"--watch", "3", "--speed", "4", "--fullscreen"},
     true,
     With([](TolvarOptions& o) {
       // The number is kept as typed, counted from 1 and not from 0, and a speed is accepted with
       // --watch just as with --replay.
       o.Watch = 3;
       o.Speed = 4;
       o.Fullscreen = true;
     }),
     ""},
    {"WatchOfAFolder",
     {"--session-replays=kept", "--watch=1", "--skip-idle"},
     true,
     With([](TolvarOptions& o) {
       o.Watch = 1;
       o.SessionReplays = "kept";
       o.SkipIdle = true;
     }),
     ""},
    {"SpeedNotOfTheList", {"--replay", "r", "--speed", "3"}, false, {}, "--speed takes 1, 2, 4, 8, 16 or 32, not '3'"},
    {"SpeedTooFast", {"--replay", "r", "--speed", "64"}, false, {}, "--speed takes 1, 2, 4, 8, 16 or 32, not '64'"},
    {"SpeedAsAFactor", {"--replay", "r", "--speed", "4x"}, false, {}, "--speed takes 1, 2, 4, 8, 16 or 32, not '4x'"},
    {"SpeedOfZero", {"--replay", "r", "--speed", "0"}, false, {}, "--speed takes 1, 2, 4, 8, 16 or 32, not '0'"},
    {"SpeedWithoutAValue", {"--replay", "r", "--speed"}, false, {}, "--speed needs a speed (1, 2, 4, 8, 16 or 32)"},
    {"SpeedWithoutAReplay", {"--speed", "2"}, false, {}, "--speed and --skip-idle are for watching a replay"},
    {"SkipWhileRecording",
     {"--record", "r", "--skip-idle"},
     false,
     {},
     "--speed and --skip-idle are for watching a replay"},
    {"WatchOfZero", {"--watch", "0"}, false, {}, "--watch takes the number of a kept replay, 1 for the newest"},
    {"WatchOfNoNumber", {"--watch", "last"}, false, {}, "--watch takes the number of a kept replay"},
    {"WatchAndReplay", {"--watch", "1", "--replay", "r"}, false, {}, "--watch shows a kept replay: no --record"},
    {"WatchAndRecord", {"--record", "r", "--watch", "1"}, false, {}, "--watch shows a kept replay: no --record"},
    {"ListAndWatch", {"--list", "--watch", "2"}, false, {}, "--list only lists the kept replays"},
    {"ListFaster", {"--list", "--speed", "2"}, false, {}, "--list only lists the kept replays"},
    {"ListAndReplay", {"--replay", "r", "--list"}, false, {}, "--list only lists the kept replays"},
    {"RecordAndReplay", {"--record", "a", "--replay", "b"}, false, {}, "--record and --replay do not go together"},
    {"RecordWithoutAFile", {"--record"}, false, {}, "--record needs a file"},
    // Not taken for no option at all: the program would play unrecorded.
    {"RecordIntoAnEmptyName", {"--record", ""}, false, {}, "--record needs a file: '' names none"},
    {"ReplayOfAnEmptyName", {"--replay="}, false, {}, "--replay needs a file: '' names none"},
    {"SessionReplaysInAnEmptyName",
     {"--session-replays", ""},
     false,
     {},
     "--session-replays needs a folder: '' names none"},
    {"UnknownOption", {"--bogus"}, false, {}, "unknown option '--bogus'"},
    {"UnknownShortOption", {"-x"}, false, {}, "unknown option '-x'"},
    {"UnknownOptionWithAValue", {"--colour=red"}, false, {}, "unknown option '--colour'"},
    {"AFileName", {"TOLVAR.DAT"}, false, {}, "takes no file or folder ('TOLVAR.DAT')"},
    {"SizeWithoutAValue", {"--size"}, false, {}, "--size needs a value"},
    {"SizeOfOneNumber", {"--size", "800"}, false, {}, "--size takes WIDTHxHEIGHT"},
    {"SizeWithoutAHeight", {"--size", "800x"}, false, {}, "--size takes WIDTHxHEIGHT"},
    {"SizeWithoutAWidth", {"--size", "x600"}, false, {}, "--size takes WIDTHxHEIGHT"},
    {"SizeOfZero", {"--size", "0x600"}, false, {}, "--size takes WIDTHxHEIGHT"},
    {"SizeNegative", {"--size", "-800x600"}, false, {}, "--size takes WIDTHxHEIGHT"},
    {"SizeTooLarge", {"--size", "99999x600"}, false, {}, "--size takes WIDTHxHEIGHT"},
    {"SizeOfThreeNumbers", {"--size", "800x600x2"}, false, {}, "--size takes WIDTHxHEIGHT"},
    {"SizeWithSpaces", {"--size", " 800x600"}, false, {}, "--size takes WIDTHxHEIGHT"},
    {"ScalingUnknown",
     {"--scaling", "sideways"},
     false,
     {},
     "--scaling takes crisp, integer or stretch, not 'sideways'"},
    {"ScalingWithoutAValue", {"--scaling"}, false, {}, "--scaling needs a value"},
    {"AValueForASwitch", {"--fullscreen=yes"}, false, {}, "--fullscreen takes no value"},
    {"ABadOneAfterGoodOnes", {"--window", "--size", "640x480", "--nope"}, false, {}, "unknown option '--nope'"},
};

// Adds nothing to gtest's base; it gives the test body and the table below a common suite name to
// meet under.
class OptionsTest : public ::testing::TestWithParam<OptionsCase> {};

TEST_P(OptionsTest, ParsesOrSaysWhyNot)
{
  const OptionsCase& c = GetParam();
  // Fresh for each row, so that nothing an earlier line set can reach the comparison.
  TolvarOptions options;
  std::string error;
  const bool good = ParseOptions(c.Arguments, options, error);
  // Ends the case on a wrong verdict, because the checks below would then read the field that the
  // row left empty. The parser's own reason is printed with the failure.
  ASSERT_EQ(good, c.Good) << error;
  if (c.Good) {
    // Leans on the operator== of TolvarOptions: a field that operator left out would go unchecked
    // in the whole table.
    EXPECT_TRUE(options == c.Expected);
    EXPECT_EQ(error, "");
  } else {
    // A part is enough, so the parser may put words around it: the row for a file name, for
    // instance, starts in mid-sentence with "takes no file or folder".
    EXPECT_NE(error.find(c.Error), std::string::npos) << error;
    // A line break at the very end counts too, so the caller has to add its own.
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  }
}

INSTANTIATE_TEST_SUITE_P(CommandLines, OptionsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OptionsCase>& testCase) {
                           // Gives names such as
                           // CommandLines/OptionsTest.ParsesOrSaysWhyNot/Fullscreen, by which a
                           // single row can be run with --gtest_filter.
                           return std::string(testCase.param.Name);
                         });

TEST(OptionsOverSettings, EachOptionGivenReplacesTheSettingsOwnForTheRun)
{
  // Each value here that an option can replace differs from the one given below (800x600 against
  // 1024x768, Integer against Stretch), so a setting that was not replaced shows up.
  WindowSettings file;
  file.Fullscreen = true;
  file.Size = WindowSize{800, 600};
  file.FocusPause = true;
  file.Scaling = ScalingMode::Integer;
  file.OpenGlOnCpu = true;

  // Nothing given must leave the file's values alone. Fullscreen therefore has to tell "not given"
  // from false: here the file's true survives, below an explicit false replaces it.
  TolvarOptions none;
  const WindowSettings same = WithOptions(file, none);
  EXPECT_TRUE(same.Fullscreen);
  EXPECT_EQ(same.Size, (WindowSize{800, 600}));
  EXPECT_TRUE(same.FocusPause);
  EXPECT_EQ(same.Scaling, ScalingMode::Integer);

  TolvarOptions options;
  options.Fullscreen = false;
  options.Size = WindowSize{1024, 768};
  options.Scaling = ScalingMode::Stretch;
  // The option has the opposite sense of the setting: true here has to turn FocusPause to false.
  options.NoFocusPause = true;
  const WindowSettings run = WithOptions(file, options);
  EXPECT_FALSE(run.Fullscreen);
  EXPECT_EQ(run.Size, (WindowSize{1024, 768}));
  EXPECT_FALSE(run.FocusPause);
  EXPECT_EQ(run.Scaling, ScalingMode::Stretch);
  // What the program found by trying is no option's.
  EXPECT_EQ(run.OpenGlOnCpu, std::optional<bool>(true));
}

TEST(OptionsHelp, ListsEveryOptionAndTheKeys)
{
  const std::string help = HelpText();
  // Written out by hand, not taken from the parser, so a new option is looked for only once its
  // name is added here.
  for (const char* option : {"--fullscreen", "--window", "--size", "--scaling", "--no-focus-pause", "--record",
                             "--replay", "--show-message", "--speed", "--skip-idle", "--list", "--watch", "--help",
                             "--version", "crisp", "integer", "stretch", "tolvar.conf"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
  // Phrases rather than bare keys: "S" alone would be found in almost any text, "S plays" only
  // where the key is explained.
  for (const char* key :
       {"S plays", "arrow keys", "P pauses", "F11", "F12", "Alt+Enter", "Space or P pauses", "Right or . shows",
        "Up or + plays faster", "Down or - slower", "1 to 6", "S skips", "Esc or Q"}) {
    EXPECT_NE(help.find(key), std::string::npos) << key;
  }
  EXPECT_TRUE(help.starts_with(UsageLine()));
}

TEST(OptionsHelp, ShowsTheControllersKeysTheNameFieldsWayOutAndEveryButtonsName)
{
  const std::string help = HelpText();
  // The table must stand in the help word for word, indented by two spaces, so the help cannot
  // drift from the defaults that the mapping code prints.
  EXPECT_NE(help.find(GamepadDefaultsTable("  ")), std::string::npos) << help;
  EXPECT_NE(help.find("At the name field a controller gives Enter (Y"), std::string::npos) << help;
  EXPECT_NE(help.find("gamepad-BUTTON = KEY"), std::string::npos) << help;
  // Each button's name in the list, whatever the lines' ends.
  std::string words = help;
  std::replace(words.begin(), words.end(), '\n', ' ');
  // Relies on the buttons being numbered from 0 to kGamepadButtons - 1 without gaps.
  for (int i = 0; i < kGamepadButtons; ++i) {
    const std::string name(NameOfGamepadButton(static_cast<GamepadButton>(i)));
    // The space before and the comma or full stop after make it a whole-word match: a button named
    // "a" is not found in " alpha,". The full stop allows for the name that ends the list.
    EXPECT_TRUE(words.find(" " + name + ",") != std::string::npos || words.find(" " + name + ".") != std::string::npos)
        << name;
  }
}

// TOLVAR_SEED, which "abc" once set to seed 0 without a word.
struct SeedCase {
  const char* Name;
  const char* Text;
  // Empty both for a text that is refused and for an empty one, which is no error but sets no
  // seed.
  std::optional<std::uint64_t> Seed;
  const char* Error;  // in full; nullptr for a good one
};

void PrintTo(const SeedCase& c, std::ostream* out) { *out << c.Name; }

// The largest seed is 2^64 - 1. One more would wrap to 0 in 64 bits, and -3 read as unsigned would
// become 2^64 - 3, so both have to be refused and not converted.
const SeedCase kSeedCases[] = {
    {"Empty", "", std::nullopt, nullptr},
    {"ANumber", "12", 12, nullptr},
    {"TheLargest", "18446744073709551615", 18446744073709551615u, nullptr},
    {"Letters", "abc", std::nullopt, "TOLVAR_SEED is a whole number from 0 to 18446744073709551615, not 'abc'"},
    {"Negative", "-3", std::nullopt, "TOLVAR_SEED is a whole number from 0 to 18446744073709551615, not '-3'"},
    {"LettersAfterDigits", "12abc", std::nullopt,
     "TOLVAR_SEED is a whole number from 0 to 18446744073709551615, not '12abc'"},
    {"PastTheLargest", "18446744073709551616", std::nullopt,
     "TOLVAR_SEED is a whole number from 0 to 18446744073709551615, not '18446744073709551616'"},
};

class SeedVariableTest : public ::testing::TestWithParam<SeedCase> {};

TEST_P(SeedVariableTest, IsAWholeNumberOrRefused)
{
  const SeedCase& c = GetParam();
  // No row expects 99, so a call that leaves the old value standing fails, on refused texts as
  // well as on the empty one.
  std::optional<std::uint64_t> seed = 99;
  std::string error;
  EXPECT_EQ(SeedFromVariable("TOLVAR_SEED", c.Text, seed, error), c.Error == nullptr);
  // Compared in full, unlike the command line's errors. The choice of "" keeps a null pointer out
  // of the string comparison, which would be undefined, and checks that a good text leaves no
  // message.
  EXPECT_EQ(error, c.Error == nullptr ? "" : c.Error);
  EXPECT_EQ(seed, c.Seed);
}

INSTANTIATE_TEST_SUITE_P(Texts, SeedVariableTest, ::testing::ValuesIn(kSeedCases), CaseName());

}  // namespace
}  // namespace tolvar::testing
