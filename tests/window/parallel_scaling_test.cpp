// The window's enlargement on two threads gives the very pixels that one
// thread gives, frame after frame (a fade is 64 of them, each drawn while
// the helper may still be finishing its last band of the one before), for
// areas too small to share and large ones, and writes nothing else.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/common/crisp_scaling.h"
#include "host/common/display_layout.h"
#include "host/window/parallel_scaling.h"
#include "machine/video.h"
#include "support/case_name.h"

namespace tolvar::testing {
namespace {

constexpr std::uint32_t kUntouched = 0x12345678u;

struct SharedCase {
  const char* Name;
  int OutputWidth;
  int OutputHeight;
  PixelRect Area;  // in output pixels; empty: the whole output
};
void PrintTo(const SharedCase& c, std::ostream* out) { *out << c.Name; }

class ParallelScaling : public ::testing::TestWithParam<SharedCase> {};

TEST_P(ParallelScaling, GivesWhatOneThreadGivesFrameAfterFrame)
{
  const SharedCase& c = GetParam();
  const DisplayLayout layout = LayoutForOutput(c.OutputWidth, c.OutputHeight);
  const CrispScaler scaler(kScreenWidth, kScreenHeight, layout.ScaleX, layout.ScaleY, layout.Width, layout.Height);
  const PixelRect area = c.Area.Empty() ? PixelRect{0, 0, layout.Width, layout.Height} : c.Area;
  const int pitch = layout.Width + 5;
  std::vector<std::uint32_t> source(kScreenBytes);
  std::vector<std::uint32_t> alone(static_cast<std::size_t>(pitch * layout.Height));
  std::vector<std::uint32_t> shared(alone.size());
  ParallelScaler parallel;
  std::uint32_t state = 5;
  constexpr int kFrames = 64;
  for (int frame = 0; frame < kFrames; ++frame) {
    for (std::uint32_t& pixel : source) {
      state = state * 1664525u + 1013904223u;
      pixel = 0xFF000000u | (state >> 8);
    }
    const ArgbPicture picture{kScreenWidth, kScreenHeight, source};
    std::fill(alone.begin(), alone.end(), kUntouched);
    std::fill(shared.begin(), shared.end(), kUntouched);
    scaler.Scale(picture, alone.data(), pitch, area);
    parallel.Scale(scaler, picture, shared.data(), pitch, area);
    ASSERT_EQ(shared, alone) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Areas, ParallelScaling,
                         ::testing::Values(SharedCase{"AWholeFrameAtTheDefaultSize", 1280, 960, {}},
                                           SharedCase{"AWholeFrameFullscreen", 1920, 1080, {}},
                                           SharedCase{"ASmallWindow", 320, 240, {}},
                                           SharedCase{"ABandOfRowsInTheMiddle", 1280, 960, {0, 301, 1280, 333}},
                                           SharedCase{"ALargeRectangleOffTheEdges", 1280, 960, {7, 9, 1100, 700}},
                                           SharedCase{"ACellOfTheBoard", 1280, 960, {344, 344, 16, 20}}),
                         CaseName());

}  // namespace
}  // namespace tolvar::testing
