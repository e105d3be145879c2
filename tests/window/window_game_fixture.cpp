/*
 * Runs games in the window against pictures that tolvar-run makes beforehand from the same data
 * file. ReferenceGame gathers the palette, boxes and food; AwaitMenu then brings the window to the
 * menu, and the pause and steering methods play on from there. Each wait for a box goes through
 * AwaitBox, which compares only the box's rectangle, so the board around it may differ from the
 * reference.
 */
#include "window_game_fixture.h"

#include <algorithm>

#include "board_view.h"
#include "datafile/layout.h"
#include "game/game_rules.h"
#include "support/score_table.h"
#include "support/temp_dir.h"

namespace tolvar::testing {

namespace {

const std::string kAfterTheMenuFade = "wait 3000\n";

// A file of the wrong size fails the test without stopping it: what fits is copied, and registers
// beyond a short file stay zero.
Palette ReadPalette(const std::filesystem::path& path)
{
  Palette dac{};
  const std::string bytes = ReadFileBytes(path);
  EXPECT_EQ(bytes.size(), dac.size());
  std::copy_n(bytes.begin(), std::min(bytes.size(), dac.size()), dac.begin());
  return dac;
}

}  // namespace

// `box` gives only the size; the place on the screen comes from `at`.
RgbImage BoxOf(const RgbImage& screen, const ScreenPoint& at, const SheetRect& box)
{
  return Crop(screen, at.X, at.Y, RectWidth(box), RectHeight(box));
}

GameReference ReferenceGame(const std::filesystem::path& dataFile)
{
  GameReference reference;
  TempDir folder;
  // The second P ends the pause and no arrow follows, so the snake runs straight on until the game
  // is over.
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
  reference.Food = ReadBoard(paused, reference.Dac).Food;
  return reference;
}

void ZeroTheScores(const std::filesystem::path& dataFile)
{
  WriteFileBytes(dataFile, WithZeroScores(ReadFileBytes(dataFile)));
}

// A failed ASSERT leaves only this method, so callers check HasFatalFailure before they go on.
void WindowGameTest::AwaitMenu()
{
  const RgbImage menu = RunnerSnapshot(DataFile(), kAfterTheMenuFade);
  StartTolvar();
  ASSERT_TRUE(AwaitKeyWait());
  ASSERT_NE(GameWindow(), 0u);
  ASSERT_TRUE(WaitForDisplay(menu));
}

bool WindowGameTest::AwaitBox(const ScreenPoint& at, const SheetRect& box, const RgbImage& expected, RgbImage& screen)
{
  // The key wait comes first, then the picture is polled, as the display may lag behind the
  // program.
  if (!AwaitKeyWait()) return false;
  const bool shown = PollUntil([&] {
    screen = Displayed();
    return SamePicture(BoxOf(screen, at, box), expected);
  });
  EXPECT_TRUE(shown) << "no box: " << DescribeDifference(BoxOf(screen, at, box), expected);
  return shown;
}

RgbImage WindowGameTest::AwaitPause(const GameReference& reference)
{
  RgbImage screen;
  AwaitBox(kPauseBoxAt, PauseBox, reference.PauseBox, screen);
  return screen;
}

RgbImage WindowGameTest::StartAndAwaitPause(const GameReference& reference)
{
  std::vector<std::string> keys = {"s"};
  // With five steps the keys are S, five arrows and P: seven in one go.
  keys.insert(keys.end(), kStepsBeforeThePause, ArrowKeysymFor(kStartDirection));
  keys.emplace_back("p");
  Press(keys);
  return AwaitPause(reference);
}

bool WindowGameTest::AwaitGameOver(const GameReference& reference, RgbImage& screen)
{
  return AwaitBox(kGameOverBoxAt, GameOverBox, reference.GameOverBox, screen);
}

bool WindowGameTest::SteerOntoTheFood(const GameReference& reference, const Cell& food, RgbImage paused, int& pressedP)
{
  for (int pause = 1; pause <= kMostPauses; ++pause) {
    const BoardView board = ReadBoard(paused, reference.Dac);
    if (!board.Head) {
      ADD_FAILURE() << "pause " << pause << ": the head is under the pause box";
      return false;
    }
    const SteeringPlan plan = PlanFromPause(*board.Head, board.Direction, food, kArrowsAtOnce);
    std::vector<std::string> keys = {"p"};
    keys.insert(keys.end(), plan.Arrows.begin(), plan.Arrows.end());
    if (!plan.FoodAhead) keys.emplace_back("p");
    Press(keys);
    // Added to the caller's count: from 1, two plans that pause again and a last one that does not
    // give 1 + 2 + 2 + 1 = 6.
    pressedP += plan.FoodAhead ? 1 : 2;
    if (plan.FoodAhead) return true;
    paused = AwaitPause(reference);
  }
  ADD_FAILURE() << "the food is not ahead after " << kMostPauses << " pauses";
  return false;
}

}  // namespace tolvar::testing
