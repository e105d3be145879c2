// How the window's program ends: a window closed by the desktop and the
// quit signals go through ShutDown (the best-score table written back,
// status 0); the start-up messages reach a desktop player in a message box.
#include <gtest/gtest.h>

#include <signal.h>

#include "datafile/layout.h"
#include "support/pattern_data_file.h"
#include "tolvar_window_fixture.h"

namespace tolvar::testing {
namespace {

const std::string kAfterTheMenuFade = "wait 3000\n";

std::string TableOf(const std::string& file) { return file.substr(BestScoreTableOffset, kBestScoreTableBytes); }

// The file's table overwritten behind the program's back: only ShutDown's
// write can bring it back.
void SpoilTableOnDisk(const std::filesystem::path& dataFile)
{
  std::string bytes = ReadFileBytes(dataFile);
  std::fill_n(bytes.begin() + BestScoreTableOffset, kBestScoreTableBytes, '\0');
  WriteFileBytes(dataFile, bytes);
}

class WindowEndingTest : public TolvarWindowTest {};

TEST_F(WindowEndingTest, CloseAndQuitSignalsEndThroughShutDownWithStatusZero)
{
  const std::string original = ReadFileBytes(DataFile());
  const RgbImage menu = RunnerSnapshot(DataFile(), kAfterTheMenuFade);
  struct Case {
    const char* What;
    int Signal;  // 0: the window is closed
    bool DuringAGame;
  };
  const Case cases[] = {
      {"window closed at the menu", 0, false}, {"SIGTERM at the menu", SIGTERM, false},
      {"SIGINT at the menu", SIGINT, false},   {"SIGHUP at the menu", SIGHUP, false},
      {"window closed in a game", 0, true},    {"SIGTERM in a game", SIGTERM, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    WriteFileBytes(DataFile(), original);
    StartTolvar();
    window_.reset();
    ASSERT_NE(GameWindow(), 0u);
    ASSERT_TRUE(WaitForDisplay(menu));
    if (c.DuringAGame) {
      PressKeys({"s"});
      // The menu fades out, the game fades in, and the snake moves.
      const RgbImage before = Displayed();
      ASSERT_TRUE(PollUntil([&] { return !SamePicture(Displayed(), before); }));
      std::this_thread::sleep_for(std::chrono::milliseconds(2500));
    }
    SpoilTableOnDisk(DataFile());
    if (c.Signal == 0) {
      x_.SendDeleteWindow(GameWindow());
    } else {
      tolvar_->Signal(c.Signal);
    }
    const std::optional<ChildEnd> end = WaitForEnd();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->Signal, 0);
    EXPECT_EQ(end->Status, 0);
    const std::string after = ReadFileBytes(DataFile());
    EXPECT_EQ(TableOf(after), TableOf(original));
    // Nothing else of the file was written.
    EXPECT_TRUE(after == original);
    EXPECT_TRUE(x_.WaitUntilNoWindow("Tolvar"));
    EXPECT_EQ(ConsoleOutput(), "");
  }
}

TEST_F(WindowEndingTest, AStartUpMessageAlsoComesInAMessageBoxWhenStdoutIsNoTerminal)
{
  std::filesystem::remove(DataFile());
  const std::string message = "Bestand 'TOLVAR.DAT' niet gevonden.\r\n";

  // Left out when asked: the program ends at once.
  StartTolvar("software", false);
  std::optional<ChildEnd> end = WaitForEnd();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->Status, 0);
  EXPECT_EQ(ConsoleOutput(), message);

  StartTolvar("software", true);
  const std::optional<XWindow> box = x_.WaitForWindow("Tolvar");
  ASSERT_TRUE(box);
  // The box waits for its button.
  EXPECT_TRUE(tolvar_->Running());
  EXPECT_EQ(ConsoleOutput(), message);
  x_.Focus(*box);
  EXPECT_EQ(Xdotool(server_.Name(), {"key", "Return"}), 0);
  end = WaitForEnd();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->Status, 0);
  EXPECT_TRUE(x_.WaitUntilNoWindow("Tolvar"));
}

}  // namespace
}  // namespace tolvar::testing
