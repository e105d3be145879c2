// Where the picture goes for each scaling mode.
#include <gtest/gtest.h>

#include "host/common/crisp_scaling.h"
#include "host/common/display_layout.h"

namespace tolvar::testing {
namespace {

// Checks where each scaling mode puts the 320 by 200 picture in an output, and which screen rows
// and columns the output then samples. A table of modes and sizes goes through LayoutForOutput,
// which must give the exact rectangle. Two tests pass integer layouts on to SampleAxis, and the
// last takes the mode names there and back.
struct LayoutCase {
  const char* Name;
  ScalingMode Mode;
  int OutputWidth;
  int OutputHeight;
  PixelRect Place;
};

void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.Name; }

// Halved bars round down: 1500x700 takes 700 * 4 / 3 = 933 columns, and (1500 - 933) / 2 gives
// 283. Integer may be bound by the width: 1000x1200 has height for six lines a row, but 1000 * 3 /
// 4 = 750 allows three, hence 800x600.
const LayoutCase kLayouts[] = {
    {"CrispFillsAFourByThreeWindow", ScalingMode::Crisp, 960, 720, {0, 0, 960, 720}},
    {"CrispBetweenBarsLeftAndRight", ScalingMode::Crisp, 1500, 700, {283, 0, 933, 700}},
    {"CrispBetweenBarsAboveAndBelow", ScalingMode::Crisp, 700, 1100, {0, 287, 700, 525}},
    {"IntegerSixRowsInTwelveHundred", ScalingMode::Integer, 1600, 1200, {0, 0, 1600, 1200}},
    {"IntegerThreeRowsInSevenHundredTwenty", ScalingMode::Integer, 960, 720, {80, 60, 800, 600}},
    {"IntegerOnAWideScreen", ScalingMode::Integer, 1920, 1080, {293, 40, 1333, 1000}},
    {"IntegerNarrowedByTheWidth", ScalingMode::Integer, 1000, 1200, {100, 300, 800, 600}},
    {"IntegerInTheSmallestWindow", ScalingMode::Integer, 320, 240, {27, 20, 266, 200}},
    {"IntegerBelowOneRowFitsAsCrisp", ScalingMode::Integer, 300, 150, {50, 0, 200, 150}},
    {"StretchFillsAnyWindow", ScalingMode::Stretch, 1500, 700, {0, 0, 1500, 700}},
    {"StretchTall", ScalingMode::Stretch, 333, 1000, {0, 0, 333, 1000}},
};

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, PutsThePictureInItsPlace)
{
  const LayoutCase& c = GetParam();
  const DisplayLayout layout = LayoutForOutput(c.OutputWidth, c.OutputHeight, c.Mode);
  EXPECT_EQ((PixelRect{layout.X, layout.Y, layout.Width, layout.Height}), c.Place);
  // The first enlargement is the smallest whole multiple at least as large.
  EXPECT_GE(layout.ScaleX * 320, layout.Width);
  // Rules out a scale one too large: widths of 933 and of exactly 960 both take 3, since 2 * 320 =
  // 640 falls short.
  EXPECT_LT((layout.ScaleX - 1) * 320, layout.Width);
  EXPECT_GE(layout.ScaleY * 200, layout.Height);
  EXPECT_LT((layout.ScaleY - 1) * 200, layout.Height);
}

INSTANTIATE_TEST_SUITE_P(Modes, LayoutTest, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& testCase) {
                           return std::string(testCase.param.Name);
                         });

// Every output row of the place copies one screen row, `rows` rows each.
void ExpectWholeRows(const DisplayLayout& layout, int rows)
{
  const CrispScaler scaler(320, 200, layout.ScaleX, layout.ScaleY, layout.Width, layout.Height);
  const std::vector<AxisSample> samples = SampleAxis(200, layout.ScaleY, layout.Height);
  // A failure here leaves the helper before the loop indexes the samples.
  ASSERT_EQ(static_cast<int>(samples.size()), 200 * rows);
  for (int y = 0; y < layout.Height; ++y) {
    // Weight 0 takes First alone. With six rows each, output rows 12 to 17 all come from screen
    // row 2.
    EXPECT_EQ(samples[static_cast<std::size_t>(y)].Weight, 0) << "row " << y;
    EXPECT_EQ(samples[static_cast<std::size_t>(y)].First, y / rows) << "row " << y;
  }
}

TEST(IntegerScaling, SixteenHundredByTwelveHundredShowsExactFiveBySixBlocks)
{
  const DisplayLayout layout = LayoutForOutput(1600, 1200, ScalingMode::Integer);
  ExpectWholeRows(layout, 6);
  const std::vector<AxisSample> columns = SampleAxis(320, layout.ScaleX, layout.Width);
  for (int x = 0; x < layout.Width; ++x) {
    EXPECT_EQ(columns[static_cast<std::size_t>(x)].Weight, 0) << "column " << x;
    EXPECT_EQ(columns[static_cast<std::size_t>(x)].First, x / 5) << "column " << x;
  }
}

TEST(IntegerScaling, NineSixtyBySevenTwentyGivesEveryGameRowThreeScreenRows)
{
  // Only rows are checked: 800 columns for 320 is 2.5 each, so the columns cannot be equal blocks.
  ExpectWholeRows(LayoutForOutput(960, 720, ScalingMode::Integer), 3);
}

TEST(ScalingModes, AreNamedAsTheCommandLineAndTheSettingsNameThem)
{
  for (const ScalingMode mode : {ScalingMode::Crisp, ScalingMode::Integer, ScalingMode::Stretch}) {
    EXPECT_EQ(ScalingModeNamed(ScalingModeName(mode)), mode);
  }
  EXPECT_EQ(ScalingModeName(ScalingMode::Integer), "integer");
  // The match is case-sensitive, so a capital finds no mode.
  EXPECT_FALSE(ScalingModeNamed("Crisp"));
  EXPECT_FALSE(ScalingModeNamed(""));
}

}  // namespace
}  // namespace tolvar::testing
