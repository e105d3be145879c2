// The settings file: what each line does to the settings, which lines are
// reported, and that writing back keeps every line it does not change.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "keys/key_names.h"
#include "support/temp_dir.h"
#include "tolvar/settings_file.h"

namespace tolvar::testing {
namespace {

// One row of the parse table: a file's text and what must come of it. Expected is a whole
// WindowSettings, so a key that no line sets is checked against its default too. ProblemLines
// counts from 1 and is in file order, as the test compares it element by element.
struct SettingsCase {
  const char* Name;
  const char* Text;
  WindowSettings Expected;
  std::vector<int> ProblemLines;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SettingsCase. Without it a failing row would be shown as raw bytes instead of its name.
void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.Name; }

// Starts from the defaults and lets `set` change a few fields, so a row names only what its lines
// alter. The parameter is a plain function pointer: the lambdas in the table convert to it only as
// long as they capture nothing.
WindowSettings With(void (*set)(WindowSettings&))
{
  WindowSettings settings;
  set(settings);
  return settings;
}

// An empty Expected means that all defaults stay, and an empty ProblemLines that no line is
// reported. Name becomes part of the test's name, so it must be unique and made of letters and
// digits.
const SettingsCase kCases[] = {
    {"Empty", "", {}, {}},
    {"CommentsAndBlankLines", "# Tolvar\n\n   # indented\n\t\n", {}, {}},
    {"EveryKey",
     "fullscreen = yes\nwindow-size = 800x600\nfocus-pause = no\nscaling = integer\nopengl-on-cpu = yes\n",
     With([](WindowSettings& s) {
       s.Fullscreen = true;
       s.Size = WindowSize{800, 600};
       s.FocusPause = false;
       s.Scaling = ScalingMode::Integer;
       s.OpenGlOnCpu = true;
     }),
     {}},
    {"SpacesAroundAndCrLfLineEnds",
     "  fullscreen=on\r\n\tscaling   =   stretch  \r\n",
     With([](WindowSettings& s) {
       s.Fullscreen = true;
       // The carriage return has to go along with the spaces: if it stayed, the value would end in
       // "\r" and match no scaling word.
       s.Scaling = ScalingMode::Stretch;
     }),
     {}},
    {"NoLineEndAtTheEnd",
     "window-size = 1024x768",
     With([](WindowSettings& s) {
       s.Size = WindowSize{1024, 768};
     }),
     {}},
    {"TheLastLineOfAKeyCounts",
     "scaling = integer\nscaling = stretch\n",
     With([](WindowSettings& s) { s.Scaling = ScalingMode::Stretch; }),
     {}},
    {"OtherWordsForYesAndNo",
     "fullscreen = true\nfocus-pause = off\nopengl-on-cpu = 0\n",
     With([](WindowSettings& s) {
       s.Fullscreen = true;
       s.FocusPause = false;
       // An explicit no is a value of its own here. OpenGlOnCpu is an optional, so a parser that
       // skipped "0" would leave it empty and fail the comparison with false.
       s.OpenGlOnCpu = false;
     }),
     {}},
    {"ABadValueKeepsTheDefault",
     "# mine\nfullscreen = maybe\nscaling = integer\n",
     With([](WindowSettings& s) { s.Scaling = ScalingMode::Integer; }),
     {2}},
    {"ABadValueKeepsAnEarlierLinesValue",
     "scaling = integer\nscaling = sideways\n",
     With([](WindowSettings& s) { s.Scaling = ScalingMode::Integer; }),
     {2}},
    {"BadSizes", "window-size = 800\nwindow-size = 0x600\nwindow-size = big\n", {}, {1, 2, 3}},
    {"NoEqualsSign", "fullscreen yes\nfocus-pause = no\n", With([](WindowSettings& s) { s.FocusPause = false; }), {1}},
    {"NoKey", " = yes\n", {}, {1}},
    {"AnUnknownKeyIsNamed",
     "colour = red\nfullscreen = yes\n",
     With([](WindowSettings& s) { s.Fullscreen = true; }),
     {1}},
    {"KeysAreLowerCase", "Fullscreen = yes\n", {}, {1}},
    {"ControllerButtons",
     "gamepad-y = C\ngamepad-back = none\ngamepad-left-trigger = Enter\n",
     With([](WindowSettings& s) {
       s.Gamepad.KeyOf(GamepadButton::Y) = KeystrokeForCharacter('C');
       // The word none is a good value that takes the key away from the button. It is expected as
       // an empty optional, and no line is reported.
       s.Gamepad.KeyOf(GamepadButton::Back).reset();
       s.Gamepad.KeyOf(GamepadButton::LeftTrigger) = KeystrokeFor(NamedKey::Enter);
     }),
     {}},
    {"ABadControllerLineKeepsTheButtonsKey",
     "gamepad-a = Jump\ngamepad-q = S\ngamepad-b = Escape\n",
     With([](WindowSettings& s) { s.Gamepad.KeyOf(GamepadButton::B) = KeystrokeFor(NamedKey::Escape); }),
     {1, 2}},
};

class SettingsParseTest : public ::testing::TestWithParam<SettingsCase> {};

// Runs each row through ParseSettings and compares field by field, so that a failure names the
// setting that went wrong. A new field in WindowSettings needs a line of its own here, or no row
// checks it.
TEST_P(SettingsParseTest, GoodLinesSetTheirKeyAndBadOnesAreNamedByNumber)
{
  const SettingsCase& c = GetParam();
  const ParsedSettings parsed = ParseSettings(c.Text);
  EXPECT_EQ(parsed.Values.Fullscreen, c.Expected.Fullscreen);
  EXPECT_EQ(parsed.Values.Size, c.Expected.Size);
  EXPECT_EQ(parsed.Values.FocusPause, c.Expected.FocusPause);
  EXPECT_EQ(parsed.Values.Scaling, c.Expected.Scaling);
  EXPECT_EQ(parsed.Values.OpenGlOnCpu, c.Expected.OpenGlOnCpu);
  EXPECT_EQ(parsed.Values.Gamepad, c.Expected.Gamepad);
  std::vector<int> lines;
  for (const SettingsProblem& problem : parsed.Problems) {
    lines.push_back(problem.Line);
    // The table asks only that there is some text; the exact wording is checked in
    // AProblemSaysWhatIsWrongAndWhatHappens.
    EXPECT_FALSE(problem.What.empty());
  }
  // Comparing whole vectors catches a missed line, an extra one and one reported twice. For
  // BadSizes the three bad lines must give exactly 1, 2, 3.
  EXPECT_EQ(lines, c.ProblemLines);
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsParseTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<SettingsCase>& testCase) {
                           return std::string(testCase.param.Name);
                         });

// Five lines, each wrong in a different way, so that Problems[i] belongs to line i + 1. The full
// texts are compared, and any change of wording has to be made here as well.
TEST(SettingsParse, AProblemSaysWhatIsWrongAndWhatHappens)
{
  const ParsedSettings parsed =
      ParseSettings("scaling = sideways\nfulscreen = yes\nnonsense\ngamepad-start = Pause\ngamepad-z = P\n");
  // Has to be an ASSERT: with fewer problems the indexing below would run past the end of the
  // vector.
  ASSERT_EQ(parsed.Problems.size(), 5u);
  EXPECT_EQ(parsed.Problems[0].What, "scaling is crisp, integer or stretch, not 'sideways'; line ignored");
  // An unknown key gets a different ending from the other problems because its line survives a
  // write-back, as `colour = red` does in the next test.
  EXPECT_EQ(parsed.Problems[1].What, "unknown key 'fulscreen', kept in the file and not used");
  EXPECT_EQ(parsed.Problems[2].What, "no '=' in 'nonsense'; line ignored");
  EXPECT_EQ(parsed.Problems[3].What,
            "gamepad-start is a key as tolvar-run's scripts name it (a character, Enter, Backspace, Escape, Space, "
            "Up, F1, code:N, scan:N) or none, not 'Pause'; line ignored");
  EXPECT_EQ(parsed.Problems[4].What,
            "'gamepad-z' names no button; the buttons are a, b, x, y, back, guide, start, left-stick, right-stick, "
            "left-shoulder, right-shoulder, dpad-up, dpad-down, dpad-left, dpad-right, left-trigger, "
            "right-trigger; line ignored");
}

// The text has fullscreen twice. The first line is rewritten and the second is dropped, since the
// last line of a key counts and a stale one would win over the new value. window-size has no line
// yet and goes to the end, while scaling is not among the changes and keeps its line.
TEST(SettingsWriteBack, AChangedKeyIsRewrittenInPlaceAndEveryOtherLineKept)
{
  const std::string text =
      "# my settings\n"
      "fullscreen = no\n"
      "colour = red\n"
      "nonsense\n"
      "scaling = integer\n"
      "fullscreen = yes\n"
      "\n";
  WindowChanges changes;
  changes.Fullscreen = true;
  changes.Size = WindowSize{800, 600};
  EXPECT_EQ(SettingsWithChanges(text, changes),
            "# my settings\n"
            "fullscreen = yes\n"
            "colour = red\n"
            "nonsense\n"
            "scaling = integer\n"
            "\n"
            "window-size = 800x600\n");
}

// Starting from an empty text gives a file that introduces the keys to the player, not just the
// two that were changed.
TEST(SettingsWriteBack, ANewFileListsTheKeysAndReadsBackAsWritten)
{
  WindowChanges changes;
  changes.Fullscreen = false;
  changes.OpenGlOnCpu = true;
  const std::string text = SettingsWithChanges("", changes);
  EXPECT_TRUE(text.starts_with("# Tolvar's settings"));
  // All five names must occur, though only two have values to write. The checks below make sure
  // that mentioning the others sets nothing: Size, for one, must still be empty after parsing.
  for (const char* key : {"fullscreen", "window-size", "focus-pause", "scaling", "opengl-on-cpu"}) {
    EXPECT_NE(text.find(key), std::string::npos) << key;
  }
  const ParsedSettings parsed = ParseSettings(text);
  EXPECT_TRUE(parsed.Problems.empty());
  EXPECT_FALSE(parsed.Values.Fullscreen);
  EXPECT_EQ(parsed.Values.OpenGlOnCpu, std::optional<bool>(true));
  EXPECT_FALSE(parsed.Values.Size);

  // Written again with the same changes, nothing grows.
  EXPECT_EQ(SettingsWithChanges(text, changes), text);
}

// The line is found by its key even though its value cannot be read. Were it kept and the new line
// added below, the player would go on getting a report for `huge`.
TEST(SettingsWriteBack, ABadLineOfAChangedKeyGivesWayToTheNewValue)
{
  WindowChanges changes;
  changes.Size = WindowSize{640, 480};
  const std::string text = SettingsWithChanges("window-size = huge\nscaling = stretch\n", changes);
  EXPECT_EQ(text, "window-size = 640x480\nscaling = stretch\n");
  EXPECT_TRUE(ParseSettings(text).Problems.empty());
}

// Neither `config` nor `tolvar` exists at first, so the write has to make both folders before it
// can put the file there.
TEST(SettingsFileOnDisk, IsWrittenWholeInPlaceWithTheFolderMadeAndNothingLeftBeside)
{
  TempDir folder;
  const std::filesystem::path path = folder / "config" / "tolvar" / "tolvar.conf";
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(path, "fullscreen = yes\n", error)) << error;
  std::string text;
  ASSERT_TRUE(ReadSettingsText(path, text, error)) << error;
  EXPECT_EQ(text, "fullscreen = yes\n");

  // The player's own permissions stay through a rewrite.
  ASSERT_EQ(chmod(path.c_str(), 0600), 0);
  ASSERT_TRUE(WriteFileAtomically(path, "fullscreen = no\n", error)) << error;
  ASSERT_TRUE(ReadSettingsText(path, text, error)) << error;
  EXPECT_EQ(text, "fullscreen = no\n");
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries. A write that swaps in a new file
  // must carry the old mode over to pass.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  int entries = 0;
  // Counts what lies in the file's folder after two writes; a temporary file left behind would
  // make it 2.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(path.parent_path())) ++entries;
  EXPECT_EQ(entries, 1);
}

// Replacing the path itself would turn the link into an ordinary file and leave the one in
// `dotfiles` with its old text. Both ends are checked for that reason.
TEST(SettingsFileOnDisk, ALinkedFileIsWrittenWhereItLivesAndTheLinkStays)
{
  TempDir folder;
  std::filesystem::create_directories(folder / "dotfiles");
  std::filesystem::create_directories(folder / "config");
  WriteFileBytes(folder / "dotfiles" / "tolvar.conf", "scaling = integer\n");
  std::filesystem::create_symlink(folder / "dotfiles" / "tolvar.conf", folder / "config" / "tolvar.conf");
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(folder / "config" / "tolvar.conf", "scaling = stretch\n", error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "config" / "tolvar.conf"));
  EXPECT_EQ(ReadFileBytes(folder / "dotfiles" / "tolvar.conf"), "scaling = stretch\n");
}

TEST(SettingsFileOnDisk, AMissingFileIsEmptyAndAFolderInItsPlaceIsAnError)
{
  TempDir folder;
  // Filled beforehand to show that reading a missing file clears the text and does not merely
  // leave it alone.
  std::string text = "left over";
  std::string error;
  EXPECT_TRUE(ReadSettingsText(folder / "none.conf", text, error));
  EXPECT_EQ(text, "");
  std::filesystem::create_directories(folder / "tolvar.conf");
  EXPECT_FALSE(ReadSettingsText(folder / "tolvar.conf", text, error));
  EXPECT_NE(error.find("tolvar.conf"), std::string::npos) << error;
  // Nor can it be written over: the folder stays, and nothing is left beside it.
  EXPECT_FALSE(WriteFileAtomically(folder / "tolvar.conf", "fullscreen = yes\n", error));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "tolvar.conf"));
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.Path())) ++entries;
  EXPECT_EQ(entries, 1);
}

// Missing folders are made for a plain path, but not for a link's target: the write must fail and
// must not create `unmounted`.
TEST(SettingsFileOnDisk, ALinkThatNamesNothingStaysAndTheMessageSaysWhereItLeads)
{
  TempDir folder;
  std::filesystem::create_symlink(folder / "unmounted" / "tolvar.conf", folder / "tolvar.conf");
  std::string error;
  EXPECT_FALSE(WriteFileAtomically(folder / "tolvar.conf", "fullscreen = yes\n", error));
  EXPECT_EQ(error, (folder / "tolvar.conf").string() + ": cannot be written: it is a link to '" +
                       (folder / "unmounted" / "tolvar.conf").string() + "', which does not exist");
  // is_symlink looks at the link itself and does not follow it, so it holds even while the target
  // is missing.
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "tolvar.conf"));
  EXPECT_FALSE(std::filesystem::exists(folder / "unmounted"));
}

}  // namespace
}  // namespace tolvar::testing
