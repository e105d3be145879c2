// Food placement: a free cell, never in the bottom row or the rightmost
// column, and its sprite drawn there.
#include <gtest/gtest.h>

#include <set>

#include "game/food.h"
#include "game/game_fixture.h"
#include "game/snake.h"
#include "machine/random.h"

namespace tolvar::testing {
namespace {

using FoodTest = GameTest;

TEST_F(FoodTest, OverManySeededDrawsFoodShunsTheBottomRowTheLastColumnAndTheSnake)
{
  std::set<std::pair<int, int>> seen;
  for (const std::uint64_t seed : {1u, 2u, 77u, 4096u}) {
    SeedRandom(M().Random, seed);
    NewGame();
    for (int draw = 0; draw < 5000; ++draw) {
      PlaceFood(GameState.Food);
      const Cell food = GameState.Food;
      ASSERT_GE(food.Row, 1);
      ASSERT_LE(food.Row, 39) << "seed " << seed;
      ASSERT_GE(food.Col, 1);
      ASSERT_LE(food.Col, 54) << "seed " << seed;
      ASSERT_FALSE(IsOnSnake(GameState.Snake, food.Row, food.Col)) << int{food.Row} << "," << int{food.Col};
      seen.insert({food.Row, food.Col});
    }
  }
  // Every other cell can be drawn: the corners of the allowed area and the
  // cells right next to the head and the tail.
  for (const std::pair<int, int>& cell :
       {std::pair{1, 1}, {39, 54}, {1, 54}, {39, 1}, {20, 26}, {19, 27}, {21, 27}, {20, 31}}) {
    EXPECT_TRUE(seen.count(cell)) << cell.first << "," << cell.second;
  }
  EXPECT_GT(seen.size(), 39u * 54 - 4 - 10);
}

TEST_F(FoodTest, TheRowIsDrawnBeforeTheColumnAndTakenCellsAreDrawnAgain)
{
  SeedRandom(M().Random, 99);
  NewGame();
  // What the generator will give: the first pair that misses the snake.
  RandomState copy = M().Random;
  Cell expected;
  do {
    expected.Row = static_cast<std::uint8_t>(RandomBelow(copy, 39) + 1);
    expected.Col = static_cast<std::uint8_t>(RandomBelow(copy, 54) + 1);
  } while (IsOnSnake(GameState.Snake, expected.Row, expected.Col));
  PlaceFood(GameState.Food);
  EXPECT_EQ(GameState.Food.Row, expected.Row);
  EXPECT_EQ(GameState.Food.Col, expected.Col);
  EXPECT_EQ(NextRandom(M().Random), NextRandom(copy)) << "no draw more, none less";
}

TEST_F(FoodTest, ASnakeOverAllButOneAllowedCellLeavesFoodThatCell)
{
  // Far longer than any game's snake: the retries must find the one hole.
  FreeSnake(GameState.Snake);
  for (int row = 39; row >= 1; --row) {
    for (int col = 54; col >= 1; --col) {
      if (row == 17 && col == 33) continue;
      GameState.Snake = NewSnakeNode(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col), GameState.Snake);
    }
  }
  SeedRandom(M().Random, 5);
  PlaceFood(GameState.Food);
  EXPECT_EQ(GameState.Food.Row, 17);
  EXPECT_EQ(GameState.Food.Col, 33);
}

TEST_F(FoodTest, TheSpriteIsDrawnOverTheCellAndLeavesItsCornersAlone)
{
  SeedRandom(M().Random, 3);
  NewGame();
  const std::string before = Screen();
  const Cell found = [&] {
    PlaceFood(GameState.Food);
    return GameState.Food;
  }();
  const CellPixels under = [&] {
    CellPixels pixels{};
    for (int i = 0; i < 16; ++i) {
      pixels[i] = static_cast<std::uint8_t>(
          before[static_cast<std::size_t>((4 * found.Row + 6 + i / 4) * 320 + 4 * found.Col + 6 + i % 4)]);
    }
    return pixels;
  }();
  EXPECT_EQ(ScreenCell(found), GameTest::Over(FoodSprite.data(), under));
  const CellPixels expectedSprite{0, 14, 14, 0, 14, 15, 15, 14, 14, 15, 14, 14, 0, 14, 14, 0};
  EXPECT_EQ(GameTest::Over(expectedSprite.data(), under), ScreenCell(found));
  // Only the 12 sprite pixels changed (where they differed from the screen).
  for (const auto& [x, y] : Differences(before, Screen())) {
    const int i = (y - (4 * found.Row + 6)) * 4 + (x - (4 * found.Col + 6));
    ASSERT_TRUE(i >= 0 && i < 16 && x >= 4 * found.Col + 6 && x <= 4 * found.Col + 9) << x << "," << y;
    EXPECT_NE(expectedSprite[static_cast<std::size_t>(i)], 0);
  }
}

}  // namespace
}  // namespace tolvar::testing
