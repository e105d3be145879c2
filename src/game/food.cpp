#include "game/food.h"

#include "display/drawing.h"
#include "game/game_rules.h"
#include "game/snake.h"
#include "machine/random.h"

namespace tolvar {

constinit const std::array<std::uint8_t, kSpriteBytes> FoodSprite = {
    0, 14, 14, 0, 14, 15, 15, 14, 14, 15, 14, 14, 0, 14, 14, 0,
};

namespace {

// The row is always drawn before the column.
Cell RandomFoodCell()
{
  Cell cell;
  cell.Row = static_cast<std::uint8_t>(RandomBelow(kFoodRows) + 1);
  cell.Col = static_cast<std::uint8_t>(RandomBelow(kFoodColumns) + 1);
  return cell;
}

}  // namespace

void PlaceFood(Cell& food)
{
  // Unbounded, yet it ends: the snake never covers more than a tenth of the
  // candidate cells when food is placed.
  Cell cell = RandomFoodCell();
  while (IsOnSnake(GameState.Snake, cell.Row, cell.Col)) cell = RandomFoodCell();
  food = cell;
  DrawSprite(FoodSprite, food.Row, food.Col);
}

}  // namespace tolvar
