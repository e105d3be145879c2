// F12's two pictures on a pictures folder that fills up: both are there,
// or neither, and nothing half-written beside them. The folder fills
// between the two in a child of the test whose files may grow only so far
// (a limit on a file's size), as a disk that is full.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "host/window/screenshot.h"
#include "support/said_in_a_child.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

namespace fs = std::filesystem;

// A picture of many colours, which no PNG packs small.
RgbImage Noise()
{
  RgbImage picture{320, 200, std::vector<std::uint8_t>(320 * 200 * 3)};
  std::uint32_t state = 12345;
  for (std::uint8_t& byte : picture.Pixels) {
    state = state * 1'103'515'245u + 12'345u;
    byte = static_cast<std::uint8_t>(state >> 24);
  }
  return picture;
}

TEST(Screenshot, AFolderThatFillsBetweenTheTwoPicturesKeepsNeither)
{
  const RgbImage picture = Noise();
  const TempDir measured;
  ScreenshotFiles files;
  ASSERT_EQ(WriteScreenshot(picture, measured.Path(), files), "");
  const std::uintmax_t plain = fs::file_size(files.Plain);
  const std::uintmax_t large = fs::file_size(files.FourByThree);
  ASSERT_LT(plain, large);

  const TempDir folder;
  // Room for the plain picture, not the large one.
  const auto most = static_cast<rlim_t>(plain + (large - plain) / 2);
  const std::string said = SaidInAChild([most] { return LimitFileSizes(most); },
                                        [&] {
                                          ScreenshotFiles written;
                                          return WriteScreenshot(picture, folder.Path(), written);
                                        });
  ASSERT_FALSE(said.starts_with("the child failed")) << said;
  EXPECT_EQ(said, (folder / "tolvar-shot-001-1600x1200.png").string() + ": cannot be written: File too large");
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{}) << "a picture was left behind";
}

}  // namespace
}  // namespace tolvar::testing
