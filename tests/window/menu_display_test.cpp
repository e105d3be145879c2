// What the window shows: the emulated VGA's picture through its colour
// registers, at 4:3, the same as the headless runner's snapshot, with each
// of SDL's renderers.
#include <gtest/gtest.h>

#include "support/case_name.h"
#include "tolvar_window_fixture.h"

namespace tolvar::testing {
namespace {

const std::string kAfterTheMenuFade = "wait 3000\n";

struct RendererCase {
  const char* Name;
  const char* Driver;  // "": tolvar's own choice
};
void PrintTo(const RendererCase& c, std::ostream* out) { *out << c.Name; }

class MenuDisplayTest : public TolvarWindowTest, public ::testing::WithParamInterface<RendererCase> {};

TEST_P(MenuDisplayTest, TheMenuAfterItsFadeEqualsTheRunnersSnapshot)
{
  const RgbImage expected = RunnerSnapshot(DataFile(), kAfterTheMenuFade);
  StartTolvar(GetParam().Driver);
  // By its first wait the program has its window: SDL may make it again
  // while it chooses the renderer.
  ASSERT_TRUE(AwaitKeyWait());
  ASSERT_NE(GameWindow(), 0u);
  // As large as fits four fifths of the 1920 × 1200 screen, at 4:3.
  EXPECT_EQ(x_.Size(GameWindow()), (std::pair<int, int>{1280, 960}));
  EXPECT_TRUE(WaitForDisplay(expected));
  ASSERT_TRUE(LeaveWithD());
  EXPECT_TRUE(x_.WaitUntilNoWindow("Tolvar"));
  EXPECT_EQ(KeyWaitsInAll(), 1);
}

// Tolvar's own choice under Xvfb trades OpenGL drawn on the CPU for the
// software renderer.
INSTANTIATE_TEST_SUITE_P(Renderers, MenuDisplayTest,
                         ::testing::Values(RendererCase{"Software", "software"}, RendererCase{"OpenGL", "opengl"},
                                           RendererCase{"TolvarsChoice", ""}),
                         CaseName());

}  // namespace
}  // namespace tolvar::testing
