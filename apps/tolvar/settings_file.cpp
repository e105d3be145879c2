/*
 * Turns settings text into window values plus a list of numbered problems, and rewrites such text
 * with changed keys. ParseSettings walks the lines and hands each key and value to SetValue, whose
 * outcome decides whether a problem is noted. SaveSettingsChanges is the whole way back to disk:
 * it makes and locks the folder, reads the file afresh, merges through SettingsWithChanges and
 * writes while the lock is still held. The pieces cut out by Lines, Trimmed and KeyOf are views
 * into the caller's text, so that text must outlive them.
 */
#include "tolvar/settings_file.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>

#include "files/native_files.h"
#include "files/shown_text.h"
#include "files/whole_file.h"
#include "tolvar/options.h"

namespace tolvar {

namespace {

constexpr std::string_view kFullscreenKey = "fullscreen";
constexpr std::string_view kWindowSizeKey = "window-size";
constexpr std::string_view kFocusPauseKey = "focus-pause";
constexpr std::string_view kScalingKey = "scaling";
constexpr std::string_view kOpenGlOnCpuKey = "opengl-on-cpu";
constexpr std::size_t kQuotedTextLength = 60;

// Every line starts with '#', so ParseSettings skips the header when it reads it back. The text
// ends in a line feed, so the first key appended after it starts on a line of its own.
constexpr std::string_view kHeader = R"(# Tolvar's settings (tolvar(6) tells more). One "key = value" a line; tolvar
# writes what you change in its window and keeps every other line as it is.
#
#   fullscreen = yes | no
#   window-size = WIDTHxHEIGHT        the window out of fullscreen
#   focus-pause = yes | no            stand still while the window has lost the focus
#   scaling = crisp | integer | stretch
#   opengl-on-cpu = yes | no          what tolvar found when it tried OpenGL here;
#                                     remove the line to have it try again
#   gamepad-BUTTON = KEY | none       the key a controller's button gives
#                                     (tolvar --help lists the buttons)
)";

struct BoolWord {
  std::string_view Word;
  bool Value;
};
// Matched exactly, case included: "on" is true, but "On" is a bad value. Saving writes yes or no
// only.
constexpr std::array<BoolWord, 8> kBoolWords = {{
    {"yes", true},
    {"no", false},
    {"true", true},
    {"false", false},
    {"on", true},
    {"off", false},
    {"1", true},
    {"0", false},
}};

// '\r' counts as blank, so a file with CR LF line ends parses like any other.
std::string_view Trimmed(std::string_view text)
{
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<bool> ParseBool(std::string_view text)
{
  for (const BoolWord& word : kBoolWords) {
    if (word.Word == text) return word.Value;
  }
  return std::nullopt;
}

// The limit is on the text between the quotes: 60 bytes are shown whole, 61 as the first 60 and
// "...".
std::string Quoted(std::string_view text)
{
  // Appended piece by piece: GCC's -Wrestrict misreads `"'" + std::string&&`.
  const bool cut = text.size() > kQuotedTextLength;
  std::string quoted(1, '\'');
  quoted += text.substr(0, kQuotedTextLength);
  if (cut) quoted += "...";
  quoted += '\'';
  return quoted;
}

// A line feed ends a line rather than starting another: "a\nb\n" gives two lines and "a\n\nb"
// three, the middle one empty. The line numbers reported to the player rest on this.
std::vector<std::string_view> Lines(std::string_view text)
{
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) {
      lines.push_back(text);
      break;
    }
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The key of a "key = value" line; none for comments, blank and bad lines.
std::optional<std::string_view> KeyOf(std::string_view line)
{
  line = Trimmed(line);
  if (line.empty() || line.front() == '#') return std::nullopt;
  // Must split a line just as ParseSettings does, at the first '='; otherwise a key that was read
  // from a line would not be found again when it is rewritten.
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view key = Trimmed(line.substr(0, equals));
  if (key.empty()) return std::nullopt;
  return key;
}

// BadValue and UnknownKey are kept apart because ParseSettings adds "line ignored" to the first
// alone; the text for an unknown key already says what becomes of the line.
enum class LineOutcome { Taken, BadValue, UnknownKey };

// Sets the key's value; the reason in `problem` when it is not taken.
LineOutcome SetValue(WindowSettings& values, std::string_view key, std::string_view value, std::string& problem)
{
  const auto outcome = [](bool good) { return good ? LineOutcome::Taken : LineOutcome::BadValue; };
  // Stores into the field only after a good parse, which is how a bad value leaves an earlier
  // line's choice standing.
  const auto boolean = [&](bool& into) {
    const std::optional<bool> parsed = ParseBool(value);
    if (parsed) into = *parsed;
    if (!parsed) problem = std::string(key) + " is yes or no, not " + Quoted(value);
    return parsed.has_value();
  };
  if (key == kFullscreenKey) return outcome(boolean(values.Fullscreen));
  if (key == kFocusPauseKey) return outcome(boolean(values.FocusPause));
  if (key == kOpenGlOnCpuKey) {
    bool found = false;
    if (!boolean(found)) return LineOutcome::BadValue;
    values.OpenGlOnCpu = found;
    return LineOutcome::Taken;
  }
  if (key == kWindowSizeKey) {
    const std::optional<WindowSize> size = ParseWindowSize(value);
    if (size) values.Size = size;
    if (!size) problem = "window-size is WIDTHxHEIGHT, such as 1280x960, not " + Quoted(value);
    return outcome(size.has_value());
  }
  if (key == kScalingKey) {
    const std::optional<ScalingMode> mode = ScalingModeNamed(value);
    if (mode) values.Scaling = *mode;
    if (!mode) problem = "scaling is crisp, integer or stretch, not " + Quoted(value);
    return outcome(mode.has_value());
  }
  // Asked last, after the fixed keys. Taken and Bad settle the line; NotAGamepadKey leaves the
  // switch and ends as an unknown key.
  switch (SetGamepadSetting(values.Gamepad, key, value, problem)) {
    case GamepadSetting::Taken: return LineOutcome::Taken;
    case GamepadSetting::Bad: return LineOutcome::BadValue;
    case GamepadSetting::NotAGamepadKey: break;
  }
  problem = "unknown key " + Quoted(key) + ", kept in the file and not used";
  return LineOutcome::UnknownKey;
}

std::string YesOrNo(bool value) { return value ? "yes" : "no"; }

std::string ErrnoText(const std::filesystem::path& path, int error)
{
  return ShownPath(path) + ": " + std::strerror(error);
}

}  // namespace

ParsedSettings ParseSettings(std::string_view text)
{
  ParsedSettings parsed;
  const std::vector<std::string_view> lines = Lines(text);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Counts comments and blank lines too, so the number matches what an editor shows.
    const int number = static_cast<int>(i) + 1;
    const std::string_view line = Trimmed(lines[i]);
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      parsed.Problems.push_back({number, "no '=' in " + Quoted(line) + "; line ignored"});
      continue;
    }
    const std::string_view key = Trimmed(line.substr(0, equals));
    // Only the first '=' separates, so further ones belong to the value. Nothing after it gives an
    // empty value, which SetValue still gets to judge.
    const std::string_view value = Trimmed(line.substr(equals + 1));
    if (key.empty()) {
      parsed.Problems.push_back({number, "no key before '=' in " + Quoted(line) + "; line ignored"});
      continue;
    }
    // A bad value leaves the key as it was: the default, or an earlier line's.
    std::string problem;
    switch (SetValue(parsed.Values, key, value, problem)) {
      case LineOutcome::Taken: break;
      case LineOutcome::BadValue: parsed.Problems.push_back({number, problem + "; line ignored"}); break;
      case LineOutcome::UnknownKey: parsed.Problems.push_back({number, problem}); break;
    }
  }
  return parsed;
}

// With Fullscreen changed to true, "fullscreen = no\n# mine\nfullscreen = on\n" becomes
// "fullscreen = yes\n# mine\n": the first line of the key is rewritten in place and the second
// dropped.
std::string SettingsWithChanges(std::string_view text, const WindowChanges& changes)
{
  std::vector<std::pair<std::string_view, std::string>> values;
  if (changes.Fullscreen) values.emplace_back(kFullscreenKey, YesOrNo(*changes.Fullscreen));
  if (changes.Size) values.emplace_back(kWindowSizeKey, WindowSizeText(*changes.Size));
  if (changes.OpenGlOnCpu) values.emplace_back(kOpenGlOnCpuKey, YesOrNo(*changes.OpenGlOnCpu));
  // Runs parallel to `values`: whether that key's new line is already in the result.
  std::vector<bool> written(values.size(), false);

  // Decided on the old text, before any key is added. A text of spaces alone counts as empty, but
  // one holding a line feed does not, as Trimmed keeps those.
  std::string result = Trimmed(text).empty() ? std::string(kHeader) : std::string();
  for (const std::string_view line : Lines(text)) {
    const std::optional<std::string_view> key = KeyOf(line);
    bool replaced = false;
    for (std::size_t v = 0; key && v < values.size(); ++v) {
      if (values[v].first != *key) continue;
      if (!written[v]) result += std::string(values[v].first) + " = " + values[v].second + "\n";
      written[v] = true;
      // Set for repeated lines of the key too, so they are left out instead of being copied below.
      replaced = true;
    }
    // Copied untrimmed, so indentation and a '\r' survive. A last line without a line feed gains
    // one, which keeps a key added below from running into it.
    if (!replaced) {
      result += line;
      result += '\n';
    }
  }
  // Keys that had no line in the old text go at the end.
  for (std::size_t v = 0; v < values.size(); ++v) {
    if (!written[v]) result += std::string(values[v].first) + " = " + values[v].second + "\n";
  }
  return result;
}

std::filesystem::path SettingsPath()
{
  if (const std::optional<std::filesystem::path> roaming = SystemUserFolder(UserFolderKind::Settings)) {
    return *roaming / "Tolvar" / kSettingsFileName;
  }
  std::filesystem::path config;
  // A relative XDG_CONFIG_HOME is passed over in favour of HOME, as the XDG rules ask.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
    config = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    config = std::filesystem::path(home) / ".config";
  } else {
    return {};
  }
  return config / "tolvar" / kSettingsFileName;
}

bool ReadSettingsText(const std::filesystem::path& path, std::string& text, std::string& error)
{
  // Cleared first, so a missing file gives an empty text whatever the caller's string held.
  text.clear();
  std::error_code ignored;
  if (!std::filesystem::exists(path, ignored)) return true;
  // Turns away a folder before it is opened. The test follows links, so a link to a regular file
  // passes.
  if (!std::filesystem::is_regular_file(path, ignored)) {
    error = ShownPath(path) + ": not a file";
    return false;
  }
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = ErrnoText(path, errno);
    return false;
  }
  std::stringstream contents;
  contents << file.rdbuf();
  text = contents.str();
  return true;
}

bool SaveSettingsChanges(const std::filesystem::path& path, const WindowChanges& changes, std::string& error)
{
  // Comes before the folder is made, so a session without changes leaves no trace on the disk.
  if (!changes.Any()) return true;
  const std::filesystem::path folder = path.parent_path();
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    error = ShownPath(folder) + ": " + made.message();
    return false;
  }
  // The folder has to exist before it can be locked. The lock lasts until the function returns and
  // so covers both the read and the write; letting go between them would allow another window's
  // keys to be overwritten with older ones.
  const FolderLock held(folder);
  if (held.Error() != 0) {
    error = ErrnoText(folder, held.Error());
    return false;
  }
  std::string text;
  // The && matters: after a failed read `text` is no picture of the file, and writing it with the
  // changes would lose the player's lines.
  return ReadSettingsText(path, text, error) && WriteFileAtomically(path, SettingsWithChanges(text, changes), error);
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error)
{
  std::error_code made;
  // Needed for callers that come here directly; after SaveSettingsChanges the folder exists
  // already and this does nothing.
  std::filesystem::create_directories(path.parent_path(), made);
  if (made) {
    error = ShownPath(path.parent_path()) + ": " + made.message();
    return false;
  }
  // An empty reason means success, so a good write also clears whatever `error` held before.
  error = WriteWholeFile(path, text);
  return error.empty();
}

}  // namespace tolvar
