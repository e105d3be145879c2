// F12's two pictures on a pictures folder that fills up: both are there,
// or neither, and nothing half-written beside them. The folder fills
// between the two in a child of the test whose files may grow only so far
// (a limit on a file's size), as a disk that is full.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

#include "host/window/screenshot.h"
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
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    std::signal(SIGXFSZ, SIG_IGN);
    // Room for the plain picture, not the large one.
    const rlim_t most = static_cast<rlim_t>(plain + (large - plain) / 2);
    const rlimit limit{most, most};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
    ScreenshotFiles written;
    const std::string said = WriteScreenshot(picture, folder.Path(), written);
    _exit(write(pipeFds[1], said.data(), said.size()) == static_cast<ssize_t>(said.size()) ? 0 : 4);
  }
  close(pipeFds[1]);
  std::string said;
  char buffer[512];
  for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, got);
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(said, (folder / "tolvar-shot-001-1600x1200.png").string() + ": cannot be written: File too large");
  EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{}) << "a picture was left behind";
}

}  // namespace
}  // namespace tolvar::testing
