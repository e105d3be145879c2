// What the window shows: the emulated VGA's picture through its colour
// registers, at 4:3, the same as the headless runner's snapshot.
#include <gtest/gtest.h>

#include "tolvar_window_fixture.h"

namespace tolvar::testing {
namespace {

const std::string kAfterTheMenuFade = "wait 3000\n";

class MenuDisplayTest : public TolvarWindowTest {};

TEST_F(MenuDisplayTest, TheMenuAfterItsFadeEqualsTheRunnersSnapshot)
{
  const RgbImage expected = RunnerSnapshot(DataFile(), kAfterTheMenuFade);
  // "": tolvar's own choice, which under Xvfb trades OpenGL drawn on the CPU
  // for the software renderer.
  for (const std::string renderer : {"software", "opengl", ""}) {
    SCOPED_TRACE("renderer " + (renderer.empty() ? std::string("of tolvar's choice") : renderer));
    StartTolvar(renderer);
    window_.reset();
    ASSERT_NE(GameWindow(), 0u);
    // As large as fits four fifths of the 1920 × 1200 screen, at 4:3.
    EXPECT_EQ(x_.Size(GameWindow()), (std::pair<int, int>{1280, 960}));
    EXPECT_TRUE(WaitForDisplay(expected));
    PressKeys({"d"});
    const std::optional<ChildEnd> end = WaitForEnd();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->Status, 0);
    EXPECT_TRUE(x_.WaitUntilNoWindow("Tolvar"));
  }
}

}  // namespace
}  // namespace tolvar::testing
