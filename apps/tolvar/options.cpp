/*
 * Turns the windowed game's arguments into a TolvarOptions record, lays them over the settings
 * file's values and builds the help text. ParseOptions runs ParseCommandLine with kOptionRules,
 * whose handlers check one value each, then refuses options that do not go together. WithOptions
 * takes the finished record and lets an option win over a setting only where it was given, so the
 * fields it reads must be able to say "not given". SeedFromVariable handles the seed apart from
 * the arguments, from a text the caller supplies.
 */
#include "tolvar/options.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

#include "common/command_line.h"
#include "host/common/gamepad_mapping.h"
#include "host/common/replay_viewer.h"

namespace tolvar {

namespace {

constexpr int kLargestWindowSide = 16384;

constexpr std::string_view kUsageLine =
    "usage: tolvar [--fullscreen | --window] [--size WxH] [--scaling crisp|integer|stretch] [--no-focus-pause]\n"
    "              [--record FILE | --replay FILE | --watch N | --list] [--speed N] [--skip-idle]\n"
    "              [--session-replays FOLDER] [--help] [--version]\n";

// Begins with its first sentence right after the bracket, since HelpText adds the blank line
// itself. It stops in mid-sentence: the settings file's place and kHelpSettings go on from there.
constexpr std::string_view kHelpBody = R"(Plays Tolvar in a window, with the data file TOLVAR.DAT of the current folder
(tolvar-play starts it in your own data folder and makes the file there).

  --fullscreen        start in fullscreen
  --window            start in a window
  --size WxH          the window's size out of fullscreen, such as 1280x960
                      (at least 320x240)
  --scaling MODE      crisp: 4:3, as large as fits, sharp edges (the default)
                      integer: every game row the same whole number of screen
                        rows, 4:3, black bars around
                      stretch: the whole window
  --no-focus-pause    the game goes on while the window has lost the focus
                      (by default it stands still, dimmed, until it is back
                      and a key goes on)
  --record FILE       write the session's replay into FILE
  --replay FILE       show the replay in FILE; the keys do not play, they
                      change how it plays (below)
  --speed N           show it N times as fast: 1, 2, 4, 8, 16 or 32
  --skip-idle         show it with the waits for a key jumped (the idle
                      menu, a picture shown until a key is pressed)
  --list              list the kept replays (those of --session-replays
                      FOLDER, else of replays/ in the current folder): when
                      each session began, its length, its best score
  --watch N           show the N-th replay of that list (1: the newest)
  --show-message TEXT
                      only show TEXT as tolvar shows its last words, in a
                      message box when standard output is no terminal (how
                      tolvar-play says why it could not start the game)
  --session-replays FOLDER
                      record the session into FOLDER, as the date and time
                      it began; of the replays there, keep those in which a
                      score entered the table, and of the others the ten
                      newest (the Windows shortcut starts it so); with
                      --list or --watch, the folder they are kept in
  --help              this help
  --version           the version

The options count for one run. The settings file,
)";

// Where the settings and the screenshots go, as each system has its folders.
#ifdef _WIN32
constexpr std::string_view kSettingsPlace = R"(%APPDATA%\Tolvar\tolvar.conf)";
constexpr std::string_view kPicturesPlace = R"(Pictures\Tolvar)";
#else
constexpr std::string_view kSettingsPlace = "${XDG_CONFIG_HOME:-~/.config}/tolvar/tolvar.conf";
constexpr std::string_view kPicturesPlace = "Pictures/Tolvar";
#endif

// Starts with the comma that follows the settings path and ends with an open bracket, which
// kPicturesPlace fills and kHelpKeys closes.
constexpr std::string_view kHelpSettings = R"(, keeps the same choices
(fullscreen, window-size, focus-pause, scaling) and what you change in the
window: fullscreen or not, the window's size.

Keys: at the menu S plays, B shows the best scores, C the information, D
leaves. In a game the arrow keys steer and P pauses. After a best score,
type your name and press Enter. Alt+Enter or F11: fullscreen and back. F12:
a screenshot into your pictures folder ()";

constexpr std::string_view kHelpKeys = R"().

While a replay plays: Space or P pauses and goes on, Right or . shows the
next picture (and pauses), Up or + plays faster and Down or - slower, 1 to 6
choose 1x, 2x, 4x, 8x, 16x or 32x, S skips the idle waits or not, Esc or Q
stops. The title says how it plays and where it is. At its end the last
picture stays until Esc, Enter or Q, or the window closes.

Game controllers, any number, plugged in at any time: the d-pad and the left
stick steer as the arrow keys do, and the buttons give keys (A, B, X and Y
where an Xbox controller has them):

)";

constexpr std::string_view kGamepadHelp = R"(
Every button also leaves the best scores, the information and the game-over
box. At the name field a controller gives Enter (Y: the name as typed so far,
or an empty one), Backspace (X) and its letter buttons' letters; the other
letters of a name need the keyboard. A settings line gamepad-BUTTON = KEY gives a button
another key (KEY as tolvar-run's scripts name keys: a character, Enter,
Backspace, Escape, Space, Up, F1, ...; none for no key). The buttons: a, b, x,
y, back, guide, start, left-stick, right-stick, left-shoulder, right-shoulder,
left-trigger, right-trigger, dpad-up, dpad-down, dpad-left, dpad-right.
)";

constexpr std::string_view kAValue = "a value";
constexpr std::string_view kAFile = "a file";
constexpr std::string_view kAFolder = "a folder";

// An empty second field goes with an option that takes no value. Its handler ignores the value,
// and where it returns an assignment, that both sets the field and gives the true that reports
// success. The array's size has to follow the entries, -h being one of its own beside --help.
constexpr std::array<OptionRule<TolvarOptions>, 16> kOptionRules = {{
    {"--help", "", [](TolvarOptions& o, std::string_view, std::string&) { return o.Help = true; }},
    {"-h", "", [](TolvarOptions& o, std::string_view, std::string&) { return o.Help = true; }},
    {"--version", "", [](TolvarOptions& o, std::string_view, std::string&) { return o.Version = true; }},
    {"--fullscreen", "",
     [](TolvarOptions& o, std::string_view, std::string&) {
       // Fullscreen has three states: unset leaves the settings file's choice, true and false
       // override it. Success is therefore returned apart from the stored value, which for
       // --window is false.
       o.Fullscreen = true;
       return true;
     }},
    {"--window", "",
     [](TolvarOptions& o, std::string_view, std::string&) {
       o.Fullscreen = false;
       return true;
     }},
    {"--size", kAValue,
     [](TolvarOptions& o, std::string_view value, std::string& error) {
       o.Size = ParseWindowSize(value);
       if (!o.Size) error = "--size takes WIDTHxHEIGHT, such as 1280x960, not " + QuotedArgument(value);
       return o.Size.has_value();
     }},
    {"--scaling", kAValue,
     [](TolvarOptions& o, std::string_view value, std::string& error) {
       o.Scaling = ScalingModeNamed(value);
       if (!o.Scaling) error = "--scaling takes crisp, integer or stretch, not " + QuotedArgument(value);
       return o.Scaling.has_value();
     }},
    {"--no-focus-pause", "", [](TolvarOptions& o, std::string_view, std::string&) { return o.NoFocusPause = true; }},
    {"--record", kAFile,
     [](TolvarOptions& o, std::string_view value, std::string& error) {
       return PathInto("--record", kAFile, value, o.RecordPath, error);
     }},
    {"--replay", kAFile,
     [](TolvarOptions& o, std::string_view value, std::string& error) {
       return PathInto("--replay", kAFile, value, o.ReplayPath, error);
     }},
    {"--show-message", kAValue,
     [](TolvarOptions& o, std::string_view value, std::string& error) {
       // Empty text is refused because main.cpp takes an empty Message as the option not given and
       // would go on to start the game.
       o.Message = value;
       if (value.empty()) error = "--show-message takes the text to show";
       return !value.empty();
     }},
    {"--session-replays", kAFolder,
     [](TolvarOptions& o, std::string_view value, std::string& error) {
       return PathInto("--session-replays", kAFolder, value, o.SessionReplays, error);
     }},
    {"--speed", "a speed (1, 2, 4, 8, 16 or 32)",
     [](TolvarOptions& o, std::string_view value, std::string& error) {
       // The largest speed is the parser's limit, so the number fits an int before IsReplaySpeed
       // looks at it; 3 is under that limit but is no replay speed.
       const std::optional<std::uint64_t> speed = ParseWholeNumber(value, kReplaySpeeds.back());
       if (speed && IsReplaySpeed(static_cast<int>(*speed))) o.Speed = static_cast<int>(*speed);
       if (!o.Speed) error = "--speed takes 1, 2, 4, 8, 16 or 32, not " + QuotedArgument(value);
       return o.Speed.has_value();
     }},
    {"--skip-idle", "", [](TolvarOptions& o, std::string_view, std::string&) { return o.SkipIdle = true; }},
    {"--list", "", [](TolvarOptions& o, std::string_view, std::string&) { return o.List = true; }},
    {"--watch", "a number",
     [](TolvarOptions& o, std::string_view value, std::string& error) {
       // 0 parses as a number but has to be refused: main.cpp uses N - 1 as an index after
       // checking only that N is not above the count. The field is emptied so that no 0 remains in
       // it.
       o.Watch = ParseWholeNumber(value);
       if (!o.Watch || *o.Watch == 0) {
         o.Watch.reset();
         error = "--watch takes the number of a kept replay, 1 for the newest (--list shows them), not " +
                 QuotedArgument(value);
       }
       return o.Watch.has_value();
     }},
}};

// Reads the whole text as one side of a window, from 1 to kLargestWindowSide. from_chars skips no
// blanks and takes no plus sign; comparing `end` with the text's end refuses 960px, where reading
// stops after 960. An empty text and a number too large for int come back as errors, and -5 parses
// but falls below 1.
std::optional<int> ParseSide(std::string_view text)
{
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > kLargestWindowSide) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<WindowSize> ParseWindowSize(std::string_view text)
{
  // Splits at the first small x: 1280x960 gives 1280 and 960. In 1x2x3 the second part is 2x3,
  // which ParseSide refuses, and in x960 the first part is empty and refused too.
  const std::size_t by = text.find('x');
  if (by == std::string_view::npos) return std::nullopt;
  const std::optional<int> width = ParseSide(text.substr(0, by));
  const std::optional<int> height = ParseSide(text.substr(by + 1));
  if (!width || !height) return std::nullopt;
  return WindowSize{*width, *height};
}

// Writes the form ParseWindowSize reads, so a size within its limits survives the round trip.
std::string WindowSizeText(const WindowSize& size)
{
  return std::to_string(size.Width) + "x" + std::to_string(size.Height);
}

bool ParseOptions(std::span<const std::string_view> arguments, TolvarOptions& options, std::string& error)
{
  options = TolvarOptions{};
  std::vector<std::string_view> operands;
  if (!ParseCommandLine<TolvarOptions>(arguments, kOptionRules, options, operands, error)) return false;
  if (!operands.empty()) {
    // The message has no subject because main.cpp prints the program's name before it.
    error = "takes no file or folder (" + QuotedArgument(operands.front()) +
            "): start it in the folder that holds TOLVAR.DAT";
    return false;
  }
  if (!options.RecordPath.empty() && !options.ReplayPath.empty()) {
    error = "--record and --replay do not go together: a replay is watched, not played";
    return false;
  }
  // With --session-replays main.cpp sets the recording path itself, so a path from --record would
  // be replaced. --list and --watch are left out of this test, as for them the folder is only the
  // place to look.
  if (!options.SessionReplays.empty() && (!options.RecordPath.empty() || !options.ReplayPath.empty())) {
    error = "--session-replays records the session itself: no --record or --replay beside it";
    return false;
  }
  const bool otherReplay = !options.RecordPath.empty() || !options.ReplayPath.empty();
  // Speed is tested for presence, so even --speed 1 counts. This comes before the last check so
  // that --list --speed 2 gets the message about --list.
  if (options.List && (otherReplay || options.Watch || options.Speed || options.SkipIdle)) {
    error = "--list only lists the kept replays: no --record, --replay, --watch, --speed or --skip-idle beside it";
    return false;
  }
  if (options.Watch && otherReplay) {
    error = "--watch shows a kept replay: no --record or --replay beside it";
    return false;
  }
  // Watch counts as a source of its own because ReplayPath is still empty at this point; main.cpp
  // fills it from the list later.
  if ((options.Speed || options.SkipIdle) && options.ReplayPath.empty() && !options.Watch) {
    error = "--speed and --skip-idle are for watching a replay: with --replay FILE or --watch N";
    return false;
  }
  return true;
}

bool SeedFromVariable(std::string_view name, std::string_view text, std::optional<std::uint64_t>& seed,
                      std::string& error)
{
  // Cleared first, so that a seed is present only when this text gave one. An empty text succeeds
  // without a seed, while 0 is a seed given.
  seed.reset();
  if (text.empty()) return true;
  seed = ParseWholeNumber(text);
  if (!seed) {
    error = std::string(name) + " is a whole number from 0 to " + std::to_string(UINT64_MAX) + ", not " +
            QuotedArgument(text);
  }
  return seed.has_value();
}

// Works on its own copy of the settings, so the caller's values stay as they were. With fullscreen
// on in the file and --window given, options.Fullscreen is present and false, and the result is a
// window.
WindowSettings WithOptions(WindowSettings settings, const TolvarOptions& options)
{
  if (options.Fullscreen) settings.Fullscreen = *options.Fullscreen;
  // Guarded, as an option not given would otherwise wipe the size read from the file.
  if (options.Size) settings.Size = options.Size;
  if (options.Scaling) settings.Scaling = *options.Scaling;
  // The option can only switch the pause off; without it the file's choice stands.
  if (options.NoFocusPause) settings.FocusPause = false;
  return settings;
}

std::string_view UsageLine() { return kUsageLine; }

std::string HelpText()
{
  // The order matters: the pieces are parts of running sentences, which the two places complete.
  // The controller table stands between kHelpKeys, which introduces it, and kGamepadHelp, which
  // goes on about the buttons.
  return std::string(kUsageLine) + "\n" + std::string(kHelpBody) + std::string(kSettingsPlace) +
         std::string(kHelpSettings) + std::string(kPicturesPlace) + std::string(kHelpKeys) +
         GamepadDefaultsTable("  ") + std::string(kGamepadHelp);
}

}  // namespace tolvar
