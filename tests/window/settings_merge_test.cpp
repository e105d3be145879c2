// What a window writes into the settings file when it closes: only the
// keys it changed, into the file as it is then. Another window's keys,
// written since this one started, and the player's own edits stay.
#include <gtest/gtest.h>

#include "support/case_name.h"
#include "support/temp_dir.h"
#include "tolvar/settings_file.h"

namespace tolvar::testing {
namespace {

struct MergeCase {
  const char* Name;
  const char* AtTheEnd;   // the file when this window closes
  WindowChanges Changes;  // what this window changed
  const char* Expected;
};

void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.Name; }

const MergeCase kCases[] = {
    // Window B was resized and closed first; window A toggled fullscreen.
    {"AnotherWindowsKeyStays",
     "window-size = 800x600\n",
     {.Fullscreen = true},
     "window-size = 800x600\nfullscreen = yes\n"},
    {"TheKeyChangedHereIsWrittenOverTheFilesNewValue",
     "# mine\nfullscreen = no\nscaling = stretch\n",
     {.Fullscreen = true},
     "# mine\nfullscreen = yes\nscaling = stretch\n"},
    {"AHandEditMadeMeanwhileStays",
     "scaling = integer\nfocus-pause = no  # while I work\n",
     {.Size = WindowSize{1024, 768}},
     "scaling = integer\nfocus-pause = no  # while I work\nwindow-size = 1024x768\n"},
};

class SettingsMergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(SettingsMergeTest, OnlyTheChangedKeysGoIntoTheFileAsItIsThen)
{
  const MergeCase& c = GetParam();
  TempDir folder;
  const std::filesystem::path path = folder / "tolvar" / "tolvar.conf";
  std::filesystem::create_directories(path.parent_path());
  WriteFileBytes(path, c.AtTheEnd);
  std::string error;
  ASSERT_TRUE(SaveSettingsChanges(path, c.Changes, error)) << error;
  EXPECT_EQ(ReadFileBytes(path), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, SettingsMergeTest, ::testing::ValuesIn(kCases), CaseName());

// Two windows one after the other, as a player closes them: neither loses
// what the other wrote.
TEST(SettingsMerge, TwoWindowsClosedInTurnKeepBothChanges)
{
  TempDir folder;
  const std::filesystem::path path = folder / "config" / "tolvar.conf";
  std::string error;
  ASSERT_TRUE(SaveSettingsChanges(path, {.Size = WindowSize{800, 600}}, error)) << error;
  ASSERT_TRUE(SaveSettingsChanges(path, {.Fullscreen = true}, error)) << error;
  std::string text;
  ASSERT_TRUE(ReadSettingsText(path, text, error)) << error;
  const ParsedSettings parsed = ParseSettings(text);
  EXPECT_TRUE(parsed.Problems.empty());
  EXPECT_TRUE(parsed.Values.Fullscreen);
  ASSERT_TRUE(parsed.Values.Size);
  EXPECT_EQ(*parsed.Values.Size, (WindowSize{800, 600}));
}

TEST(SettingsMerge, NothingChangedWritesNothingAndAFileThatCannotBeReadIsNotWritten)
{
  TempDir folder;
  std::string error;
  EXPECT_TRUE(SaveSettingsChanges(folder / "none" / "tolvar.conf", {}, error)) << error;
  EXPECT_FALSE(std::filesystem::exists(folder / "none"));
  std::filesystem::create_directories(folder / "tolvar.conf");
  EXPECT_FALSE(SaveSettingsChanges(folder / "tolvar.conf", {.Fullscreen = true}, error));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "tolvar.conf"));
}

}  // namespace
}  // namespace tolvar::testing
