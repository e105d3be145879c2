/*
 * Reads a 320 × 200 picture back into board cells by comparing it with the sprites, and works out
 * arrow keys from what it finds. ReadBoard tries the food and each head sprite at every cell
 * through SpriteAt. PlanFromPause walks the head forward cell by cell with Next and asks
 * HeadingTowards at each one. Nothing is kept between calls.
 */
#include "board_view.h"

#include "display/drawing.h"
#include "display/sprites.h"
#include "game/food.h"
#include "keys/key_names.h"
#include "players/arrow_keys.h"

namespace tolvar::testing {

namespace {

// Compares only the sprite's non-zero pixels, so whatever shows behind the others does not matter;
// a single differing channel rules the cell out.
bool SpriteAt(const RgbImage& screen, const Palette& dac, bool dimmed, const std::uint8_t* sprite, const Cell& cell)
{
  // The pixel offsets below hold only for a picture of exactly this size.
  if (screen.Width != kScreenWidth || screen.Height != kScreenHeight) return false;
  const int x0 = CellScreenX(cell.Col);
  const int y0 = CellScreenY(cell.Row);
  for (int r = 0; r < CellSize; ++r) {
    for (int c = 0; c < CellSize; ++c) {
      const std::uint8_t colour = sprite[CellSize * r + c];
      if (colour == 0) continue;
      const auto at = (static_cast<std::size_t>(y0 + r) * kScreenWidth + static_cast<std::size_t>(x0 + c)) * 3;
      for (int k = 0; k < 3; ++k) {
        const std::uint8_t shown = WidenDacValue(dac[3 * colour + k]);
        if (screen.Pixels[at + static_cast<std::size_t>(k)] != (dimmed ? shown >> 1 : shown)) return false;
      }
    }
  }
  return true;
}

bool IsHorizontal(std::uint8_t direction) { return direction == kDirectionLeft || direction == kDirectionRight; }

// Goes two headings on and wraps within 1 to 4: 1 gives 3, and 4 gives 5 % 4 + 1 = 2.
std::uint8_t Opposite(std::uint8_t direction) { return static_cast<std::uint8_t>((direction + 1) % 4 + 1); }

Cell Next(const Cell& cell, std::uint8_t direction)
{
  switch (direction) {
    case kDirectionUp: return {static_cast<std::uint8_t>(cell.Row - 1), cell.Col};
    case kDirectionRight: return {cell.Row, static_cast<std::uint8_t>(cell.Col + 1)};
    case kDirectionDown: return {static_cast<std::uint8_t>(cell.Row + 1), cell.Col};
    default: return {cell.Row, static_cast<std::uint8_t>(cell.Col - 1)};
  }
}

// Whether the food lies on the line the snake runs along from `head`.
bool Ahead(const Cell& head, std::uint8_t direction, const Cell& food)
{
  switch (direction) {
    case kDirectionUp: return food.Col == head.Col && food.Row < head.Row;
    case kDirectionRight: return food.Row == head.Row && food.Col > head.Col;
    case kDirectionDown: return food.Col == head.Col && food.Row > head.Row;
    default: return food.Row == head.Row && food.Col < head.Col;
  }
}

}  // namespace

BoardView ReadBoard(const RgbImage& screen, const Palette& dac, bool dimmed)
{
  // Head stays empty and Direction 0 when no head sprite matches; of several matches the last one
  // scanned wins.
  BoardView view;
  for (std::uint8_t row = 1; row <= BoardRows; ++row) {
    for (std::uint8_t col = 1; col <= BoardColumns; ++col) {
      const Cell cell{row, col};
      if (SpriteAt(screen, dac, dimmed, FoodSprite.data(), cell)) view.Food = cell;
      for (std::uint8_t d = kDirectionUp; d <= kDirectionLeft; ++d) {
        if (SpriteAt(screen, dac, dimmed, &HeadSprites[static_cast<std::size_t>(kSpriteBytes * (d - 1))], cell)) {
          view.Head = cell;
          view.Direction = d;
        }
      }
    }
  }
  return view;
}

// The runner's names of the arrows are X's keysyms too.
std::string ArrowKeysymFor(std::uint8_t direction) { return std::string(NameOfKey(ArrowFor(direction))); }

std::uint8_t HeadingTowards(const Cell& head, std::uint8_t direction, const Cell& food)
{
  const int rows = food.Row - head.Row;
  const int cols = food.Col - head.Col;
  // A difference of zero falls to down or right here, so the branches below test rows and cols
  // against zero before using these.
  const std::uint8_t vertical = rows < 0 ? kDirectionUp : kDirectionDown;
  const std::uint8_t horizontal = cols < 0 ? kDirectionLeft : kDirectionRight;
  std::uint8_t wanted = 0;
  if (IsHorizontal(direction)) {
    if (cols != 0 && horizontal == direction) return 0;
    // Food on this row behind the head: step aside first, towards the middle.
    wanted = rows != 0 ? vertical : (head.Row > BoardRows / 2 ? kDirectionUp : kDirectionDown);
  } else {
    // The same rule with the axes swapped: heading up at row 10, column 5, with food at row 12,
    // column 8, the answer is right.
    if (rows != 0 && vertical == direction) return 0;
    wanted = cols != 0 ? horizontal : (head.Col > BoardColumns / 2 ? kDirectionLeft : kDirectionRight);
  }
  return wanted == Opposite(direction) ? 0 : wanted;
}

SteeringPlan PlanFromPause(const Cell& head, std::uint8_t direction, const Cell& food, int most)
{
  SteeringPlan plan;
  if (Ahead(head, direction, food)) {
    plan.FoodAhead = true;
    return plan;
  }
  // The held-up step is taken before the first arrow counts. Facing right at row 10, column 10,
  // with food at row 5, column 12: at column 11 right is kept, at column 12 the turn is up, so the
  // arrows are right, up.
  Cell at = Next(head, direction);
  std::uint8_t heading = direction;
  while (static_cast<int>(plan.Arrows.size()) < most) {
    const std::uint8_t turn = HeadingTowards(at, heading, food);
    if (turn != 0) heading = turn;
    plan.Arrows.push_back(ArrowKeysymFor(heading));
    at = Next(at, heading);
    if (turn != 0) break;
  }
  return plan;
}

}  // namespace tolvar::testing
