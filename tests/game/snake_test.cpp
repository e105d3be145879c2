// The snake as a whole: the starting snake, freeing, drawing, and the test
// whether a cell is taken.
#include <gtest/gtest.h>

#include "display/sprites.h"
#include "game/game_fixture.h"
#include "game/snake.h"

namespace tolvar::testing {
namespace {

using SnakeTest = GameTest;

// The counters and the heading of a game that has just begun.
void ExpectAGameAtItsStart()
{
  EXPECT_EQ(GameState.Direction, kDirectionLeft);
  EXPECT_EQ(GameState.GameEnded, 0);
  EXPECT_EQ(GameState.FoodsThisLevel, 0);
  EXPECT_EQ(GameState.Score, 0);
  EXPECT_EQ(GameState.Level, 1);
  EXPECT_EQ(GameState.SnakeLength, 4);
  EXPECT_EQ(GameState.StepDelay, 125);
}

TEST_F(SnakeTest, NewGameBuildsTheStartingSnakeAndResetsTheCounters)
{
  GameState.Food = {7, 9};
  const std::size_t blocksBefore = M().Memory.BlocksInUse();
  NewGame();
  const std::vector<Cell> expected{{20, 30}, {20, 29}, {20, 28}, {20, 27}};
  EXPECT_EQ(SnakeCells(), expected);
  EXPECT_EQ(Head()->Next, nullptr);
  EXPECT_EQ(M().Memory.BlocksInUse(), blocksBefore + 4);
  EXPECT_EQ(M().Memory.BytesInUse(), 4 * sizeof(SnakeNode));
  ExpectAGameAtItsStart();
  EXPECT_TRUE((GameState.Food == Cell{7, 9})) << "the food is PlaceFood's";
}

TEST_F(SnakeTest, NewGameFreesTheLastGamesSnakeHoweverLongAndResetsWhatItLeft)
{
  NewGame();
  for (int i = 0; i < 225; ++i) GameState.Snake = NewSnakeNode(1, 1, GameState.Snake);
  GameState.GameEnded = 1;
  GameState.FoodsThisLevel = 15;
  GameState.Score = 2250;
  GameState.Level = 15;
  GameState.SnakeLength = 229;
  GameState.StepDelay = 27;
  GameState.Direction = kDirectionUp;
  NewGame();
  EXPECT_EQ(M().Memory.BlocksInUse(), 4u);
  EXPECT_EQ(SnakeCells().size(), 4u);
  ExpectAGameAtItsStart();
}

TEST_F(SnakeTest, FreeSnakeGivesBackEveryNodeAndLeavesTheListEmpty)
{
  NewGame();
  FreeSnake(GameState.Snake);
  EXPECT_EQ(GameState.Snake, nullptr);
  EXPECT_EQ(M().Memory.BlocksInUse(), 0u);
  FreeSnake(GameState.Snake);  // an empty list frees nothing
  EXPECT_EQ(M().Memory.BlocksInUse(), 0u);
}

TEST_F(SnakeTest, IsOnSnakeCoversEveryNodeHeadAndTailIncluded)
{
  EXPECT_FALSE(IsOnSnake(nullptr, 20, 27));
  NewGame();
  struct Case {
    Cell At;
    bool On;
  };
  const Case cases[] = {
      {{20, 27}, true},  {{20, 30}, true},  {{20, 28}, true},  {{20, 26}, false},
      {{20, 31}, false}, {{19, 27}, false}, {{21, 30}, false}, {{27, 20}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsOnSnake(GameState.Snake, c.At.Row, c.At.Col), c.On) << int{c.At.Row} << "," << int{c.At.Col};
  }
  // From a later node on, the cells behind it are not looked at.
  EXPECT_FALSE(IsOnSnake(GameState.Snake->Next, 20, 30));
}

TEST_F(SnakeTest, DrawSnakeDrawsBodySegmentsThenTheHeadOverWhateverIsThere)
{
  NewGame();
  GameState.Direction = kDirectionUp;  // the head sprite follows Direction
  const std::string before = Screen();
  DrawSnake(GameState);
  for (const Cell cell : {Cell{20, 30}, Cell{20, 29}, Cell{20, 28}}) {
    EXPECT_EQ(ScreenCell(cell), BodyOnBackground(cell)) << int{cell.Col};
  }
  EXPECT_EQ(ScreenCell({20, 27}), HeadOnBackground({20, 27}, kDirectionUp));
  for (const auto& [x, y] : Differences(before, Screen())) {
    EXPECT_TRUE(y >= 86 && y <= 89 && x >= 114 && x <= 129) << x << "," << y << " is off the snake";
  }

  // Nothing is repainted first, and the head comes last: on a cell shared
  // with a body node, the head is what shows.
  LaySnake({{5, 5}, {5, 6}, {5, 6}});
  GameState.Direction = kDirectionRight;
  const CellPixels under = ScreenCell({5, 6});
  DrawSnake(GameState);
  EXPECT_EQ(ScreenCell({5, 6}), GameTest::Over(&HeadSprites[16], GameTest::Over(BodySprite.data(), under)));
  EXPECT_EQ(ScreenCell({5, 5}), BodyOnBackground({5, 5}));
}

}  // namespace
}  // namespace tolvar::testing
