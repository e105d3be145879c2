/*
 * Turns a script's text into a list of timed actions, and finds where a script first feeds or
 * waits on the program. ParseScript reads line by line with a running clock in nanoseconds: `wait`
 * moves it on, `await` sets it back to zero, and each action is stamped with its value at that
 * point. The text of `type` is taken raw, before comments are cut; other lines are split into
 * words. The first bad line ends the parse, with its number in the error.
 */
#include "host/headless/script.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>

#include "host/common/key_argument.h"
#include "keys/code_page_437.h"
#include "keys/key_names.h"
#include "replay/words.h"

namespace tolvar {

namespace {

// A script's white space: a replay's word separators, and a carriage
// return.
constexpr std::string_view kScriptSpace = " \t\r";

bool IsSpace(char c) { return kScriptSpace.find(c) != std::string_view::npos; }

std::string_view Trim(std::string_view s)
{
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Cuts a comment: `#` at the start or after white space.
std::string_view StripComment(std::string_view line)
{
  for (std::size_t i = 0; i < line.size(); ++i) {
    // A `#` inside a word stays: `snap a#1.png # end` is cut before the second one.
    if (line[i] == '#' && (i == 0 || IsSpace(line[i - 1]))) return line.substr(0, i);
  }
  return line;
}

// 64 bits on every system (Windows' long has 32).
std::optional<std::int64_t> ParseInteger(std::string_view s)
{
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // from_chars stops at the first character that does not fit a number, so the end check turns
  // away `12ms`; a number beyond 64 bits fails through `ec`.
  if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
  return value;
}

constexpr MachineTime kLongestRunNs = MsToNs(kLongestRunMs);

// Milliseconds with an optional fraction, as nanoseconds; anything longer
// than the longest run as just longer than it.
std::optional<MachineTime> ParseMilliseconds(std::string_view s)
{
  const std::size_t dot = s.find('.');
  const std::optional<std::int64_t> whole = ParseInteger(s.substr(0, dot));
  if (!whole || *whole < 0) return std::nullopt;
  // Checked before the multiplication, which a huge count would overflow. The caller tells this
  // result from a malformed number and words its error accordingly.
  if (*whole > kLongestRunMs) return kLongestRunNs + 1;
  MachineTime ns = *whole * kNsPerMs;
  if (dot != std::string_view::npos) {
    const std::string_view fraction = s.substr(dot + 1);
    if (fraction.empty() || fraction.size() > 6) return std::nullopt;
    MachineTime scale = kNsPerMs;
    for (const char c : fraction) {
      if (c < '0' || c > '9') return std::nullopt;
      // Integer steps keep the fraction exact: for `1.25`, 1,000,000 ns gain 2 × 100,000 and 5 ×
      // 10,000, giving 1,250,000. A sixth digit counts single nanoseconds, hence the limit above.
      scale /= 10;
      ns += (c - '0') * scale;
    }
  }
  return ns;
}

}  // namespace

bool ParseScript(std::string_view text, Script& script, std::string& error)
{
  // After a failure the actions of the lines before the bad one are still in `script`, so the
  // return value decides whether it may be used.
  script = {};
  MachineTime now = 0;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    std::string_view raw = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    ++lineNumber;
    const auto fail = [&](const std::string& reason) {
      error = std::to_string(lineNumber) + ": " + reason;
      return false;
    };

    std::string_view line = raw;
    while (!line.empty() && IsSpace(line.front())) line.remove_prefix(1);
    // Here trailing blanks and `#` count as text. Just one separator is dropped, so with two
    // spaces after the word the second is typed.
    if (line.starts_with("type ") || line.starts_with("type\t")) {
      std::string_view typed = line.substr(5);
      if (!typed.empty() && typed.back() == '\r') typed.remove_suffix(1);
      std::vector<char32_t> characters;
      if (!DecodeUtf8(typed, characters)) return fail("type: the text is not valid UTF-8");
      if (characters.empty()) return fail("type: no text");
      ScriptAction action{ScriptAction::Kind::Keys, now, {}, {}, lineNumber};
      for (const char32_t c : characters) {
        const std::optional<std::uint8_t> code = Cp437FromUnicode(c);
        if (!code) return fail("type: '" + EncodeUtf8(c) + "' has no code in code page 437");
        action.Keys.push_back(KeystrokeForCharacter(*code));
      }
      // The whole line is one action: its keystrokes share one time, and a character without a
      // code fails before anything is added.
      script.Actions.push_back(std::move(action));
      continue;
    }

    const std::vector<std::string_view> words = Words(Trim(StripComment(line)), kScriptSpace);
    if (words.empty()) continue;
    const std::string_view command = words[0];
    const std::size_t arguments = words.size() - 1;
    if (command == "wait") {
      if (arguments != 1) return fail("wait: expected one number of milliseconds");
      const std::optional<MachineTime> ns = ParseMilliseconds(words[1]);
      if (!ns) return fail("wait: '" + std::string(words[1]) + "' is not a number of milliseconds");
      if (*ns > kLongestRunNs) {
        return fail("wait: " + std::string(words[1]) + " ms is longer than the longest run, " +
                    std::to_string(kLongestRunMs) + " ms");
      }
      // Both at most the longest run: the sum cannot overflow.
      if (now + *ns > kLongestRunNs) {
        return fail("wait: the waits since the start or the last await add up to more than the longest run, " +
                    std::to_string(kLongestRunMs) + " ms");
      }
      now += *ns;
    } else if (command == "key") {
      if (arguments == 0) return fail("key: expected at least one key");
      ScriptAction action{ScriptAction::Kind::Keys, now, {}, {}, lineNumber};
      for (std::size_t i = 1; i < words.size(); ++i) {
        Keystroke key;
        if (!ParseKeyArgument(words[i], key)) return fail("key: unknown key '" + std::string(words[i]) + "'");
        action.Keys.push_back(key);
      }
      script.Actions.push_back(std::move(action));
    } else if (command == "snap" || command == "screen" || command == "dac") {
      if (arguments != 1) return fail(std::string(command) + ": expected one file name");
      const ScriptAction::Kind kind = command == "snap"     ? ScriptAction::Kind::Snap
                                      : command == "screen" ? ScriptAction::Kind::Screen
                                                            : ScriptAction::Kind::Dac;
      // The file name is copied, as `words` holds views into the script's text, which need not
      // outlive the parse.
      script.Actions.push_back({kind, now, {}, std::string(words[1]), lineNumber});
    } else if (command == "await") {
      if (arguments != 0) return fail("await: takes no arguments");
      script.Actions.push_back({ScriptAction::Kind::Await, now, {}, {}, lineNumber});
      // The await itself keeps the old segment's time. So `wait 100`, `await`, `wait 50`, `snap f`
      // gives the await 100 ms and the snap 50 ms: `At` can fall from one action to the next.
      now = 0;
    } else if (command == "quit") {
      if (arguments != 0) return fail("quit: takes no arguments");
      script.Actions.push_back({ScriptAction::Kind::Quit, now, {}, {}, lineNumber});
    } else {
      return fail("unknown command '" + std::string(command) + "'");
    }
  }
  script.End = now;
  return true;
}

int FirstInputLine(const Script& script)
{
  for (const ScriptAction& action : script.Actions) {
    switch (action.What) {
      case ScriptAction::Kind::Snap:
      case ScriptAction::Kind::Screen:
      case ScriptAction::Kind::Dac: continue;
      case ScriptAction::Kind::Keys:
      case ScriptAction::Kind::Quit:
      case ScriptAction::Kind::Await: return action.Line;
    }
  }
  // Lines are counted from 1, so 0 cannot be mistaken for one.
  return 0;
}

}  // namespace tolvar
