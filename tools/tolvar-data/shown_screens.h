// The 320 × 200 screens of a data file as the game shows them: a picture in
// its palette, with what the program draws on it drawn the program's way
// (the best-score rows in the font, the numbers in the Sheet's digits, the
// boxes copied from the Sheet).
#pragma once

#include <string>
#include <vector>

#include "display/sheet_regions.h"
#include "game/game_screen.h"
#include "imaging/png_file.h"
#include "tolvar-data/data_file_image.h"

namespace tolvar::datatool {

struct ShownScreen {
  std::string Caption;
  Palette Colours{};
  Picture Pixels{};
};

// In this order: the menu, the information screen, the best scores with
// the file's table, levels 1 to 15, then the pause, game-over and win boxes
// over the game screen. A level is shown as it begins, without the snake
// and the food: level 1 as a new game shows it, a later one with the score,
// length and level the game reaches it with. The pause and game-over boxes
// are shown on level 1, the win box on level 15 as the last food leaves it.
std::vector<ShownScreen> ShownScreens(const DataFileImage& image);
// Where level 1 is among them.
inline constexpr std::size_t kFirstLevelScreen = 3;
// The boxes shown after the levels, in order.
struct ShownBox {
  const char* Caption;
  ScreenPoint At;
  SheetRect Box;
  bool OnTheLastLevel;  // else on level 1
};
inline constexpr ShownBox kShownBoxes[] = {
    {"pause", kPauseBoxAt, PauseBox, false},
    {"game over", kGameOverBoxAt, GameOverBox, false},
    {"win", kWinBoxAt, WinBox, true},
};

// The screen as the display shows it: each register's value, its low six
// bits as the VGA takes them, widened to eight.
RgbImage ToRgb(const ShownScreen& screen);

}  // namespace tolvar::datatool
