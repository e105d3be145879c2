// Where screenshots go: the pictures folder that xdg-user-dirs names.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "host/window/pictures_folder.h"

namespace tolvar::testing {
namespace {

// Hands the text of a user-dirs file to PicturesDirFromUserDirs, with the home folder fixed at
// /home/ann, and checks the path that comes back or that there is none. Text and home are both
// arguments, so the rows need no file on disk.
struct UserDirsCase {
  const char* Name;
  const char* Text;
  std::optional<std::string> Pictures;
};

void PrintTo(const UserDirsCase& c, std::ostream* out) { *out << c.Name; }

// Three spellings of the home folder itself expect none: "$HOME/", "$HOME" and "/home/ann". The
// comparison with home must therefore hold after $HOME is replaced and whatever the closing slash.
const UserDirsCase kCases[] = {
    {"NoFile", "", std::nullopt},
    {"UnderHome", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ann/Bilder"},
    {"Absolute", "XDG_PICTURES_DIR=\"/data/pictures\"\n", "/data/pictures"},
    {"AmongTheOthers",
     "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Images\"\n"
     "XDG_MUSIC_DIR=\"$HOME/Music\"\n",
     "/home/ann/Images"},
    {"TheLastSettingCounts", "XDG_PICTURES_DIR=\"$HOME/A\"\nXDG_PICTURES_DIR=\"$HOME/B\"\n", "/home/ann/B"},
    {"HomeItselfMeansNone", "XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},
    {"HomeWithoutASlashMeansNone", "XDG_PICTURES_DIR=\"$HOME\"\n", std::nullopt},
    {"HomeByItsPathMeansNone", "XDG_PICTURES_DIR=\"/home/ann\"\n", std::nullopt},
    {"Unquoted", "XDG_PICTURES_DIR=$HOME/Bilder\n", std::nullopt},
    {"Relative", "XDG_PICTURES_DIR=\"Bilder\"\n", std::nullopt},
    {"Indented", "  XDG_PICTURES_DIR=\"$HOME/Foto\"  \n", "/home/ann/Foto"},
    {"ACommentedLine", "# XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", std::nullopt},
};

class UserDirsTest : public ::testing::TestWithParam<UserDirsCase> {};

TEST_P(UserDirsTest, FindsThePicturesFolder)
{
  const UserDirsCase& c = GetParam();
  const std::optional<std::filesystem::path> found = PicturesDirFromUserDirs(c.Text, "/home/ann");
  if (!c.Pictures) {
    // The path is read only when the check fails, which is just when there is one.
    EXPECT_FALSE(found) << *found;
  } else {
    // Must end the case here: reading an empty optional on the next line would be undefined.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->string(), *c.Pictures);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, UserDirsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<UserDirsCase>& testCase) {
                           return std::string(testCase.param.Name);
                         });

}  // namespace
}  // namespace tolvar::testing
