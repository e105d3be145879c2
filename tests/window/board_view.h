// What a player sees of a game in the window's picture: where the snake's
// head is and which way it looks, and where the food lies, found by the
// program's own sprites drawn through the game's colour registers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "imaging/png_file.h"
#include "machine/palette.h"

namespace tolvar::testing {

struct BoardView {
  std::optional<Cell> Head;
  std::uint8_t Direction = 0;
  std::optional<Cell> Food;
};

// `screen` is the 320 × 200 picture; `dac` the colour registers of the
// game; `dimmed`: the window shows every channel at half its value.
BoardView ReadBoard(const RgbImage& screen, const Palette& dac, bool dimmed = false);

// The arrow key (an X keysym) for a heading.
std::string ArrowKeysymFor(std::uint8_t direction);

// The heading a player takes next towards the food, or 0 to keep going:
// along the row or column the food lies on, else on the axis that closes
// in on it, never straight back onto the snake's own neck.
std::uint8_t HeadingTowards(const Cell& head, std::uint8_t direction, const Cell& food);

// What a player types after the P that ends a pause, one key a step: the
// step the pause held up still goes the way the snake looks; then an arrow
// for each step that follows, the heading kept, up to the first turn
// towards the food (at most `most` arrows). With the food straight ahead
// no arrow is needed.
struct SteeringPlan {
  std::vector<std::string> Arrows;
  bool FoodAhead = false;
};
SteeringPlan PlanFromPause(const Cell& head, std::uint8_t direction, const Cell& food, int most);

}  // namespace tolvar::testing
