// Games in the window, played with xdotool as a player would: S starts
// one, P pauses it, the arrows steer the snake onto the food, and a name
// typed on the desktop (é from no key of the layout, a held key repeating)
// is kept when the window is closed in the middle of the entry.
#include <gtest/gtest.h>

#include <signal.h>

#include <thread>

#include "board_view.h"
#include "datafile/layout.h"
#include "display/sheet_regions.h"
#include "game/game_rules.h"
#include "game/game_screen.h"
#include "support/temp_dir.h"
#include "tolvar_window_fixture.h"

namespace tolvar::testing {
namespace {

const std::string kAfterTheMenuFade = "wait 3000\n";
// In machine time: the menu faded in, S, the menu faded out and the game
// faded in, a few steps.
const std::string kGameRunning = "wait 2000\nkey s\nwait 3000\n";
constexpr auto kStillFor = std::chrono::milliseconds(700);
constexpr int kGameAttempts = 4;

Palette ReadPalette(const std::filesystem::path& path)
{
  Palette dac{};
  const std::string bytes = ReadFileBytes(path);
  EXPECT_EQ(bytes.size(), dac.size());
  std::copy_n(bytes.begin(), std::min(bytes.size(), dac.size()), dac.begin());
  return dac;
}

RgbImage BoxOf(const RgbImage& screen, const ScreenPoint& at, const SheetRect& box)
{
  return Crop(screen, at.X, at.Y, RectWidth(box), RectHeight(box));
}

// What tolvar-run shows of a game: the game's colour registers, and the
// pause and game-over boxes.
struct GameReference {
  Palette Dac{};
  RgbImage PauseBox;
  RgbImage GameOverBox;
};

GameReference ReferenceGame(const std::filesystem::path& dataFile)
{
  GameReference reference;
  TempDir folder;
  RunRunner(dataFile,
            kGameRunning + "dac game-dac.bin\nkey p\nwait 500\nsnap paused.png\nkey p\nawait\nsnap over.png\n",
            folder.Path());
  reference.Dac = ReadPalette(folder / "game-dac.bin");
  RgbImage paused;
  RgbImage over;
  EXPECT_EQ(ReadRgbPng(folder / "paused.png", paused), "");
  EXPECT_EQ(ReadRgbPng(folder / "over.png", over), "");
  reference.PauseBox = BoxOf(paused, kPauseBoxAt, PauseBox);
  reference.GameOverBox = BoxOf(over, kGameOverBoxAt, GameOverBox);
  return reference;
}

class WindowPlayTest : public TolvarWindowTest {
 protected:
  // Until the game has faded in and its snake is drawn.
  bool WaitForTheSnake(const Palette& dac)
  {
    return PollUntil([&] { return ReadBoard(Displayed(), dac).Head.has_value(); });
  }

  // Until the picture stays the same for a while; the picture.
  RgbImage WaitUntilStill()
  {
    RgbImage still;
    PollUntil([&] {
      const RgbImage first = Displayed();
      std::this_thread::sleep_for(kStillFor);
      still = Displayed();
      return SamePicture(first, still);
    });
    return still;
  }
};

TEST_F(WindowPlayTest, PStopsTheSnakeUnderThePauseBoxAndPAgainGoesOn)
{
  const GameReference reference = ReferenceGame(DataFile());
  const RgbImage menu = RunnerSnapshot(DataFile(), kAfterTheMenuFade);
  StartTolvar();
  ASSERT_TRUE(WaitForDisplay(menu));
  PressKeys({"s"});
  ASSERT_TRUE(WaitForTheSnake(reference.Dac));
  PressKeys({"p"});
  ASSERT_TRUE(PollUntil([&] { return SamePicture(BoxOf(Displayed(), kPauseBoxAt, PauseBox), reference.PauseBox); }))
      << DescribeDifference(BoxOf(Displayed(), kPauseBoxAt, PauseBox), reference.PauseBox);

  // Nothing moves while paused, and the arrows do not end the pause.
  const RgbImage paused = Displayed();
  PressKeys({"Down"});
  std::this_thread::sleep_for(kStillFor);
  EXPECT_TRUE(SamePicture(Displayed(), paused)) << DescribeDifference(Displayed(), paused);

  PressKeys({"p"});
  EXPECT_TRUE(PollUntil([&] {
    const RgbImage now = Displayed();
    return !SamePicture(now, paused) && !SamePicture(BoxOf(now, kPauseBoxAt, PauseBox), reference.PauseBox);
  }));
  tolvar_->Signal(SIGTERM);
  const std::optional<ChildEnd> end = WaitForEnd();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->Status, 0);
}

// Every score beats a table of zeros, so one food is a best score.
void ZeroTheScores(const std::filesystem::path& dataFile)
{
  std::string bytes = ReadFileBytes(dataFile);
  for (std::uint32_t entry = 0; entry < kBestScoreEntries; ++entry) {
    const std::uint32_t score = BestScoreTableOffset + entry * kBestScoreEntryBytes + 1 + kNameCapacity;
    bytes[score] = 0;
    bytes[score + 1] = 0;
  }
  WriteFileBytes(dataFile, bytes);
}

TEST_F(WindowPlayTest, ArrowsSteerToTheFoodAndATypedNameIsKeptWhenTheWindowCloses)
{
  ZeroTheScores(DataFile());
  const GameReference reference = ReferenceGame(DataFile());
  const RgbImage menu = RunnerSnapshot(DataFile(), kAfterTheMenuFade);
  StartTolvar();
  ASSERT_TRUE(WaitForDisplay(menu));

  // The food lies somewhere else in every game; a player who misses a
  // turn plays again.
  bool ate = false;
  for (int attempt = 1; attempt <= kGameAttempts && !ate; ++attempt) {
    SCOPED_TRACE("game " + std::to_string(attempt));
    PressKeys({"s"});
    ASSERT_TRUE(WaitForTheSnake(reference.Dac));
    const BoardView start = ReadBoard(Displayed(), reference.Dac);
    ASSERT_TRUE(start.Head && start.Food);
    // The first step follows the snake's drawing at once.
    EXPECT_EQ(start.Head->Row, kStartRow);
    EXPECT_LE(start.Head->Col, kStartHeadCol);
    EXPECT_EQ(start.Direction, kStartDirection);
    const Cell food = *start.Food;
    std::optional<Cell> steeredAt;
    RgbImage screen;
    PollUntil([&] {
      screen = Displayed();
      if (SamePicture(BoxOf(screen, kGameOverBoxAt, GameOverBox), reference.GameOverBox)) return true;
      const BoardView now = ReadBoard(screen, reference.Dac);
      if (now.Food && *now.Food != food) {
        ate = true;
        return true;
      }
      if (!now.Head || now.Head == steeredAt) return false;
      if (const std::uint8_t heading = HeadingTowards(*now.Head, now.Direction, food); heading != 0) {
        PressKeys({ArrowFor(heading)});
        steeredAt = now.Head;
      }
      return false;
    });
    // Without steering the snake runs into the edge of the board.
    ASSERT_TRUE(
        PollUntil([&] { return SamePicture(BoxOf(Displayed(), kGameOverBoxAt, GameOverBox), reference.GameOverBox); }));
    // The key that closes the game-over box.
    const RgbImage over = Displayed();
    PressKeys({"Return"});
    if (!ate) {
      ASSERT_TRUE(WaitForDisplay(menu));
      continue;
    }
    // The best-score table with the name field, after its fade.
    const bool entryShown = PollUntil([&] {
      const RgbImage still = WaitUntilStill();
      return !SamePicture(still, over) && !SamePicture(still, RgbImage{});
    });
    ASSERT_TRUE(entryShown);
  }
  ASSERT_TRUE(ate) << "no food eaten in " << kGameAttempts << " games";

  // é has no key on the test's keyboard layout: xdotool gives it a key of
  // its own for a moment, and SDL sends the character as text alone.
  TypeText("é");
  HoldKey("a", std::chrono::milliseconds(1300));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  x_.SendDeleteWindow(GameWindow());
  const std::optional<ChildEnd> end = WaitForEnd();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->Status, 0);

  const std::string table = ReadFileBytes(DataFile()).substr(BestScoreTableOffset, kBestScoreEntryBytes);
  const auto length = static_cast<std::size_t>(static_cast<std::uint8_t>(table[0]));
  const std::string name = table.substr(1, std::min<std::size_t>(length, kNameCapacity));
  const int score =
      static_cast<std::uint8_t>(table[1 + kNameCapacity]) | static_cast<std::uint8_t>(table[2 + kNameCapacity]) << 8;
  EXPECT_EQ(score, kPointsPerFood);
  ASSERT_GE(name.size(), 3u) << "the held key did not repeat";
  EXPECT_EQ(static_cast<std::uint8_t>(name[0]), 130) << "é in code page 437";
  EXPECT_EQ(name.substr(1), std::string(name.size() - 1, 'a'));
}

}  // namespace
}  // namespace tolvar::testing
