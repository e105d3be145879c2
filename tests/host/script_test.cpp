/*
 * Feeds script texts to the parser and key names to ParseKeyArgument, then checks the actions,
 * times and error messages that come out. A wait gives no action of its own: it moves on the time
 * stamped on the actions after it, counted from the start or the last await. Times are compared in
 * nanoseconds, so a wait's decimals must come through exactly.
 */
#include <gtest/gtest.h>

#include "host/common/key_argument.h"
#include "host/headless/script.h"
#include "keys/key_names.h"
#include "support/parsed_script.h"

namespace tolvar::testing {
namespace {

TEST(Script, ActionsHappenAtTheTimeTheWaitsBeforeThemAddUpTo)
{
  const Script script = ParsedScript(
      "# start\n"
      "wait 1000\n"
      "key s   # play\n"
      "wait 12.5\n"
      "snap a.png\n"
      "wait 0.000001\n"
      "quit\n");
  ASSERT_EQ(script.Actions.size(), 3u);
  EXPECT_EQ(script.Actions[0].At, MsToNs(1000));
  EXPECT_EQ(script.Actions[0].Keys, (std::vector<Keystroke>{KeystrokeForCharacter('s')}));
  // 12.5 ms is 12'500'000 ns.
  EXPECT_EQ(script.Actions[1].At, MsToNs(1000) + 12'500'000);
  EXPECT_EQ(script.Actions[1].Path, "a.png");
  EXPECT_EQ(script.Actions[2].What, ScriptAction::Kind::Quit);
  // 1000 ms, 12.5 ms and 0.000001 ms, which is 1 ns, make 1'012'500'001 ns: a sum that lost the
  // last wait would miss by one.
  EXPECT_EQ(script.Actions[2].At, MsToNs(1012) + 500'001);
  // Counts lines of the text, with the comment and the waits, not actions.
  EXPECT_EQ(script.Actions[2].Line, 7);
}

TEST(Script, WaitsAfterAnAwaitCountFromIt)
{
  const Script script = ParsedScript("wait 100\nkey s\nawait\nwait 50\nkey x\nwait 7\n");
  ASSERT_EQ(script.Actions.size(), 3u);
  EXPECT_EQ(script.Actions[1].What, ScriptAction::Kind::Await);
  // The await still belongs to the stretch it closes; the key after it is at 50, not 150.
  EXPECT_EQ(script.Actions[1].At, MsToNs(100));
  EXPECT_EQ(script.Actions[2].At, MsToNs(50));
  // End takes in the wait after the last action: 50 + 7.
  EXPECT_EQ(script.End, MsToNs(57));
  Script bad;
  std::string error;
  EXPECT_FALSE(ParseScript("await 5\n", bad, error));
  EXPECT_EQ(error, "1: await: takes no arguments");
}

// Each wait within bounds, their sum wrapped round: the run ended at once
// with status 0 instead of at its time limit.
TEST(Script, TheWaitsOfASegmentAddUpToNoMoreThanTheLongestRun)
{
  // One wait of 604800000 ms is allowed, so the second line is the first to go over.
  std::string tenWeeks;
  for (int i = 0; i < 10; ++i) tenWeeks += "wait 604800000\n";
  Script script;
  std::string error;
  EXPECT_FALSE(ParseScript(tenWeeks, script, error));
  EXPECT_EQ(error,
            "2: wait: the waits since the start or the last await add up to more than the longest run, 604800000 ms");
  // Without the await between them these waits would come to about 1.2e19 ns, more than a signed
  // 64-bit count holds. Each await starts the sum again, so the length of the script doesn't
  // matter.
  std::string manyAwaited;
  for (int i = 0; i < 20'000; ++i) manyAwaited += "wait 604800000\nawait\n";
  ASSERT_TRUE(ParseScript(manyAwaited, script, error)) << error;
  EXPECT_EQ(script.Actions.back().At, MsToNs(604'800'000));
}

TEST(Script, KeyArguments)
{
  // Each keystroke is its code, then its scan code. Keys without a character have code 0, and
  // "code:" or "scan:" sets one half and leaves the other 0.
  const std::pair<std::string_view, Keystroke> cases[] = {
      {"s", {'s', 0x1F}},       {"P", {'P', 0x19}},     {"7", {'7', 0x08}},  {"Enter", {13, 0x1C}},
      {"Backspace", {8, 0x0E}}, {"Escape", {27, 0x01}}, {"Tab", {9, 0x0F}},  {"Space", {32, 0x39}},
      {"Up", {0, 72}},          {"Down", {0, 80}},      {"Left", {0, 75}},   {"Right", {0, 77}},
      {"Home", {0, 71}},        {"End", {0, 79}},       {"Insert", {0, 82}}, {"Delete", {0, 83}},
      {"PageUp", {0, 73}},      {"PageDown", {0, 81}},  {"F1", {0, 59}},     {"F10", {0, 68}},
      {"CtrlBreak", {0, 0}},    {"code:200", {200, 0}}, {"code:1", {1, 0}},  {"scan:59", {0, 59}},
      {"\xC3\xAB", {137, 0}},  // ë
  };
  for (const auto& [argument, expected] : cases) {
    Keystroke key;
    EXPECT_TRUE(ParseKeyArgument(argument, key)) << argument;
    EXPECT_EQ(key, expected) << argument;
  }
  // 0 and 256 lie just outside a non-zero byte, "enter" differs from a known name only in case,
  // and the last is a single character that code page 437 lacks.
  for (std::string_view bad : {"", "code:0", "code:256", "scan:x", "F11", "enter", "ab", "\xE2\x82\xAC"}) {
    Keystroke key;
    EXPECT_FALSE(ParseKeyArgument(bad, key)) << bad;
  }
}

TEST(Script, TypeMapsUtf8OntoCodePage437)
{
  const Script script = ParsedScript("type Zo\xC3\xAB # R\xC3\xA9n\xC3\xA9\n");
  ASSERT_EQ(script.Actions.size(), 1u);
  std::string codes;
  // Two UTF-8 bytes become one code: C3 AB gives 0x89, C3 A9 gives 0x82.
  for (const Keystroke& key : script.Actions[0].Keys) codes += static_cast<char>(key.Code);
  // The text runs to the end of the line, '#' included.
  EXPECT_EQ(codes, std::string("Zo\x89 # R\x82n\x82"));
}

TEST(Script, AMalformedLineIsAnErrorNamingTheLine)
{
  // Empty lines count towards the number, and a good key before a bad one doesn't hide it. Seven
  // decimals are refused, being finer than a nanosecond. In the last case the await makes room for
  // a second full week, then 1 ns more is too much.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"wait 10\nfrobnicate\n", "2: unknown command 'frobnicate'"},
      {"wait\n", "1: wait: expected one number of milliseconds"},
      {"wait -5\n", "1: wait: '-5' is not a number of milliseconds"},
      {"wait 1.2345678\n", "1: wait: '1.2345678' is not a number of milliseconds"},
      {"\n\nkey Up Nope\n", "3: key: unknown key 'Nope'"},
      {"key\n", "1: key: expected at least one key"},
      {"type \xE2\x82\xAC\n", "1: type: '\xE2\x82\xAC' has no code in code page 437"},
      {"snap\n", "1: snap: expected one file name"},
      {"quit now\n", "1: quit: takes no arguments"},
      {"wait 604800001\n", "1: wait: 604800001 ms is longer than the longest run, 604800000 ms"},
      {"wait 1000000000000\n", "1: wait: 1000000000000 ms is longer than the longest run, 604800000 ms"},
      {"wait 604800000\nawait\nwait 604800000\nwait 0.000001\n",
       "4: wait: the waits since the start or the last await add up to more than the longest run, 604800000 ms"},
  };
  for (const auto& [text, expected] : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(ParseScript(text, script, error)) << text;
    EXPECT_EQ(error, expected);
  }
}

}  // namespace
}  // namespace tolvar::testing
