// How large the first window opens, and the smallest it may become.
#include <gtest/gtest.h>

#include "host/window/window_settings.h"
#include "support/case_name.h"

namespace tolvar::testing {
namespace {

struct DesktopCase {
  const char* Name;
  int Width;
  int Height;
  WindowSize Window;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its name
// instead of its raw bytes.
void PrintTo(const DesktopCase& c, std::ostream* out) { *out << c.Name; }

// The tighter side decides: 1920x1200 gives 4/5 of the height, 960, and so 1280 across, while the
// upright 1080x1920 gives 4/5 of the width, 864, and so 648 down. On 300x200 the 320x240 minimum
// wins, though larger than the desktop.
const DesktopCase kDesktops[] = {
    {"Wuxga", 1920, 1200, {1280, 960}},   {"FullHd", 1920, 1080, {1152, 864}}, {"Svga", 800, 600, {640, 480}},
    {"Portrait", 1080, 1920, {864, 648}}, {"Tiny", 300, 200, {320, 240}},
};

class FirstWindowTest : public ::testing::TestWithParam<DesktopCase> {};

TEST_P(FirstWindowTest, IsFourFifthsOfTheDesktopAtFourByThree)
{
  const DesktopCase& c = GetParam();
  EXPECT_EQ(WindowSizeForDesktop(c.Width, c.Height), c.Window);
}

INSTANTIATE_TEST_SUITE_P(Desktops, FirstWindowTest, ::testing::ValuesIn(kDesktops),
                         [](const ::testing::TestParamInfo<DesktopCase>& testCase) {
                           // Part of the test's name, so it must be unique in the table and hold
                           // only letters, digits or underscores.
                           return std::string(testCase.param.Name);
                         });

struct LimitCase {
  const char* Name;
  WindowSize Asked;
  // The area of the displays together, as in the 3840x1200 of two screens side by side.
  WindowSize Displays;
  WindowSize Window;
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << c.Name; }

// Width and height are cut separately, with no return to 4:3: 4000x600 on 1920x1200 becomes
// 1920x600. The minimum outranks the cut, so 300x200 still gives 320x240.
const LimitCase kLimits[] = {
    {"WithinTheScreen", {800, 600}, {1920, 1200}, {800, 600}},
    {"TheScreenItself", {1920, 1200}, {1920, 1200}, {1920, 1200}},
    {"XsLargestCutToTheScreen", {32767, 32767}, {1920, 1200}, {1920, 1200}},
    {"TheSettingsLargestCutToTheScreen", {16384, 16384}, {2560, 1440}, {2560, 1440}},
    {"OnlyTheSideThatIsTooLong", {4000, 600}, {1920, 1200}, {1920, 600}},
    {"TwoScreensSideBySide", {3840, 1000}, {3840, 1200}, {3840, 1000}},
    {"NeverBelowTheSmallest", {100, 100}, {1920, 1200}, {320, 240}},
    {"TheSmallestOnAScreenSmallerStill", {32767, 32767}, {300, 200}, {320, 240}},
};

class WindowLimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(WindowLimitTest, IsWhatTheDisplaysShowAndNoLess)
{
  const LimitCase& c = GetParam();
  EXPECT_EQ(WithinDisplays(c.Asked, c.Displays), c.Window);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowLimitTest, ::testing::ValuesIn(kLimits), CaseName());

// A short side is raised alone and the other kept.
TEST(WindowSize, IsNeverBelowTheSmallest)
{
  EXPECT_EQ(AtLeastMinimum({100, 600}), (WindowSize{320, 600}));
  EXPECT_EQ(AtLeastMinimum({800, 100}), (WindowSize{800, 240}));
  EXPECT_EQ(AtLeastMinimum({800, 600}), (WindowSize{800, 600}));
}

}  // namespace
}  // namespace tolvar::testing
