// Games in the window, played with xdotool as a player would: S starts
// one, P pauses it, the arrows steer the snake onto the food, and a name
// typed on the desktop (é from no key of the layout, a held key repeating)
// is kept when the window is closed in the middle of the entry.
//
// A game does not wait for keys: it takes at most one at each step, so
// keys typed together are taken at steps one after the other. The tests
// type only while the program waits for a key (the menu, a pause, the
// game-over box, the name), and steer from pauses: the P that ends one,
// the arrows for the steps that follow, and the P that makes the next,
// where the test sees exactly where the snake is and plans again.
#include <gtest/gtest.h>

#include <signal.h>

#include "board_view.h"
#include "game/game_rules.h"
#include "support/score_table.h"
#include "window_game_fixture.h"

namespace tolvar::testing {
namespace {

// Typematic repeats of the held key taken before it is let go.
constexpr int kRepeatsTaken = 2;

using WindowPlayTest = WindowGameTest;

TEST_F(WindowPlayTest, PStopsTheSnakeUnderThePauseBoxAndPAgainGoesOn)
{
  const GameReference reference = ReferenceGame(DataFile());
  AwaitMenu();
  if (HasFatalFailure()) return;
  const RgbImage paused = StartAndAwaitPause(reference);
  const BoardView board = ReadBoard(paused, reference.Dac);
  ASSERT_TRUE(board.Head) << "the head is under the pause box";
  EXPECT_EQ(board.Head->Row, kStartRow);
  EXPECT_LE(board.Head->Col, kStartHeadCol - kStepsBeforeThePause);

  // Nothing moves while paused, and the arrows do not end the pause: the
  // program takes the arrow and waits for the next key.
  PressKeys({"Down"});
  ASSERT_TRUE(AwaitKeyWait());
  EXPECT_TRUE(SamePicture(Displayed(), paused)) << DescribeDifference(Displayed(), paused);

  // The snake goes on as it looked.
  PressKeys({"p"});
  EXPECT_TRUE(PollUntil([&] {
    const RgbImage now = Displayed();
    const BoardView moved = ReadBoard(now, reference.Dac);
    return !SamePicture(BoxOf(now, kPauseBoxAt, PauseBox), reference.PauseBox) && moved.Head &&
           moved.Head->Row == board.Head->Row && moved.Head->Col < board.Head->Col;
  }));
  tolvar_->Signal(SIGTERM);
  AwaitEnd();
}

TEST_F(WindowPlayTest, ArrowsSteerToTheFoodAndATypedNameIsKeptWhenTheWindowCloses)
{
  ZeroTheScores(DataFile());
  const GameReference reference = ReferenceGame(DataFile());
  ASSERT_TRUE(reference.Food) << "no food in tolvar-run's game";
  const Cell food = *reference.Food;
  // é has no key on the test's keyboard layout; it gets a key of its own
  // that no PC keyboard has, so SDL sends the character as text alone. (A
  // key that xdotool made for a moment would be undone while the program
  // might still be reading it.)
  ASSERT_TRUE(x_.GiveSpareKeyTo("eacute"));
  AwaitMenu();
  if (HasFatalFailure()) return;

  const RgbImage screen = StartAndAwaitPause(reference);
  const BoardView start = ReadBoard(screen, reference.Dac);
  ASSERT_TRUE(start.Head) << "the head is under the pause box";
  EXPECT_EQ(start.Head->Row, kStartRow);
  EXPECT_LE(start.Head->Col, kStartHeadCol - kStepsBeforeThePause);
  EXPECT_EQ(start.Direction, kStartDirection);
  // The window's seed gives its food where tolvar-run's gives it.
  ASSERT_TRUE(start.Food);
  EXPECT_EQ(*start.Food, food);

  int pressedP = 1;
  ASSERT_TRUE(SteerOntoTheFood(reference, food, screen, pressedP));

  // It eats, and without steering runs into the edge of the board; the
  // game-over box waits for a key.
  RgbImage over;
  ASSERT_TRUE(AwaitGameOver(reference, over));
  const BoardView end = ReadBoard(over, reference.Dac);
  ASSERT_TRUE(end.Food);
  EXPECT_NE(*end.Food, food) << "the food was not eaten";

  // The key that closes the game-over box; the best-score table with the
  // name field after its fade, listening.
  PressKeys({"Return"});
  ASSERT_TRUE(AwaitKeyWait());
  const RgbImage entry = Displayed();
  EXPECT_FALSE(SamePicture(entry, over));
  EXPECT_FALSE(SamePicture(entry, RgbImage{}));

  TypeText("é");
  ASSERT_TRUE(AwaitKeyWait());
  // A held key repeats at the typematic rate in machine time, counted from
  // the moment it was taken.
  ASSERT_GE(HoldForRepeats("a", kRepeatsTaken), 0);
  x_.SendDeleteWindow(GameWindow());
  ASSERT_TRUE(AwaitEnd());

  const BestScoreEntry first = BestScoresOf(ReadFileBytes(DataFile()))[0];
  const std::string name = first.Name.Str();
  EXPECT_EQ(first.Score, kPointsPerFood);
  // é, a, and at least the repeats taken before the key was let go.
  ASSERT_GE(name.size(), 2u + kRepeatsTaken) << "the held key did not repeat";
  EXPECT_EQ(static_cast<std::uint8_t>(name[0]), 130) << "é in code page 437";
  EXPECT_EQ(name.substr(1), std::string(name.size() - 1, 'a'));
}

}  // namespace
}  // namespace tolvar::testing
