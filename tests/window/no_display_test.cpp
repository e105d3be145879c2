// Without a display to show the game on, tolvar says so and ends, rather
// than play where nobody sees it.
#include <gtest/gtest.h>

#include "support/pattern_data_file.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

TEST(NoDisplay, TolvarSaysItHasNoneAndEndsWithStatusOne)
{
  TempDir folder;
  WritePatternDataFile(folder / "TOLVAR.DAT");
  ChildSetup setup;
  setup.Arguments = {TOLVAR_PATH};
  setup.Folder = folder.Path();
  setup.Environment = {{"HOME", (folder / "home").string()},
                       {"XDG_CONFIG_HOME", (folder / "config").string()},
                       {"TOLVAR_NO_MESSAGE_BOX", "1"},
                       {"DISPLAY", ":65000"}};
  setup.Unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  setup.Errors = folder / "err.txt";
  EXPECT_EQ(RunProgram(setup, std::chrono::seconds(30)).Status, 1);
  const std::string errors = ReadFileBytes(folder / "err.txt");
  EXPECT_NE(errors.find("tolvar: cannot open the window: no display to show it on"), std::string::npos) << errors;
}

}  // namespace
}  // namespace tolvar::testing
