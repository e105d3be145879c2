#include "game/food.h"

#include "display/drawing.h"
#include "game/game_rules.h"
#include "game/snake.h"
#include "machine/random.h"
#include "machine/video.h"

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

void DrawFood(std::uint8_t row, std::uint8_t col)
{
  std::uint8_t* screen = ScreenMemory();
  for (int i = 0; i < kSpriteSize; ++i) {
    for (int j = 0; j < kSpriteSize; ++j) {
      const std::uint8_t colour = FoodSprite[static_cast<std::size_t>(kSpriteSize * i + j)];
      if (colour != 0) screen[(CellScreenY(row) + i) * kScreenWidth + CellScreenX(col) + j] = colour;
    }
  }
}

}  // namespace

void PlaceFood(Cell& food)
{
  // Unbounded, yet it ends: the snake never covers more than a tenth of the
  // candidate cells when food is placed.
  Cell cell = RandomFoodCell();
  while (IsOnSnake(GameState.Snake, cell.Row, cell.Col)) cell = RandomFoodCell();
  food = cell;
  DrawFood(food.Row, food.Col);
}

}  // namespace tolvar
