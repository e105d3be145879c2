// Games in the window next to tolvar-run's game with the same seed: the
// colour registers and boxes to find the snake and the pauses by, and the
// steps to a pause where the test sees exactly where the snake is.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "display/sheet_regions.h"
#include "game/game_screen.h"
#include "game/game_state.h"
#include "machine/palette.h"
#include "tolvar_window_fixture.h"

namespace tolvar::testing {

// In machine time: the menu faded in, S, the menu faded out and the game
// faded in, a few steps.
inline const std::string kGameRunning = "wait 2000\nkey s\nwait 3000\n";
// Steps the snake takes at the start, the way it looks, before the first
// pause: its head is then clear of the pause box.
inline constexpr int kStepsBeforeThePause = 5;
// Arrows typed after a pause at most; with the two Ps they fit the BIOS's
// keyboard buffer.
inline constexpr int kArrowsAtOnce = 8;
// Pauses on the way to the food at most: a plan is one pause for every
// turn and every kArrowsAtOnce steps.
inline constexpr int kMostPauses = 40;

RgbImage BoxOf(const RgbImage& screen, const ScreenPoint& at, const SheetRect& box);

// What tolvar-run shows of a game with the window's seed: the game's colour
// registers, the pause and game-over boxes, and where the first food lies.
struct GameReference {
  Palette Dac{};
  RgbImage PauseBox;
  RgbImage GameOverBox;
  std::optional<Cell> Food;
};
GameReference ReferenceGame(const std::filesystem::path& dataFile);

// Every score beats a table of zeros, so one food is a best score.
void ZeroTheScores(const std::filesystem::path& dataFile);

class WindowGameTest : public TolvarWindowTest {
 protected:
  // How the game's keys are given (X keysyms, as PressKeys takes them):
  // the keyboard's, unless a test plays with something else.
  virtual void Press(const std::vector<std::string>& keysyms) { PressKeys(keysyms); }
  // Starts tolvar; until its menu listens and shows what tolvar-run's does.
  void AwaitMenu();
  // Until the program waits in a pause and the pause box is shown; the
  // picture.
  RgbImage AwaitPause(const GameReference& reference);
  // At the menu: the keys of a game that goes kStepsBeforeThePause steps
  // as the snake looks and then pauses (a game takes at most one key a
  // step, so they are taken at its first steps, one after the other); then
  // AwaitPause.
  RgbImage StartAndAwaitPause(const GameReference& reference);
  // Until the program waits on the game-over box and the box is shown; the
  // picture in `screen`. False (and a failure) when it is not.
  bool AwaitGameOver(const GameReference& reference, RgbImage& screen);
  // From the pause on `paused`, from pause to pause (the P that ends one,
  // an arrow a step, the P that makes the next) until the food lies
  // straight ahead, then the P that lets the snake run onto it and on into
  // the edge. A key taken a step later than planned only makes the next
  // plan start elsewhere. The Ps it typed are counted in `pressedP`.
  // False (and a failure) when the head is out of sight at a pause or the
  // food not ahead after kMostPauses pauses.
  bool SteerOntoTheFood(const GameReference& reference, const Cell& food, RgbImage paused, int& pressedP);

 private:
  // Until the program waits for a key and `box` of the screen at `at` shows
  // `expected`; the picture in `screen`.
  bool AwaitBox(const ScreenPoint& at, const SheetRect& box, const RgbImage& expected, RgbImage& screen);
};

}  // namespace tolvar::testing
