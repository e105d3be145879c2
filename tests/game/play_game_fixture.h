// A machine ready for PlayGame as the menu calls it: the game's resident
// data from a real data file, the millisecond timer installed, the colour
// registers black and the screen holding something else, so that what the
// game shows is its own doing.
#pragma once

#include <cstdint>
#include <string>

#include "display/sheet_regions.h"
#include "game/game_fixture.h"
#include "game/game_screen.h"
#include "game/game_watch.h"
#include "machine/timer_chip.h"
#include "timing/tick_timer.h"

namespace tolvar::testing {

// One timer interrupt of the game's tick timer apart, in machine time.
inline constexpr MachineTime kTickNs = CyclesToNs(kTimerInputHz / kTickRate, kTimerInputHz);

class PlayGameTest : public GameTest {
 protected:
  PlayGameTest();
  ~PlayGameTest() override;

  // One game from random seed `seed`, the watch attached throughout.
  void Play(GameWatch& watch, std::uint64_t seed);

  // The Sheet rectangle `box` on `screen` at `at`, pixel for pixel.
  bool BoxShown(const std::string& screen, ScreenPoint at, const SheetRect& box) const;
  // The screens differ only inside `box`'s area at `at`.
  static bool DifferOnlyUnder(const std::string& a, const std::string& b, ScreenPoint at, const SheetRect& box);
  bool DacBlack();

  // The game screen with level 1's background: what the start of a game
  // shows while it fades in.
  std::string startScreen_;
};

}  // namespace tolvar::testing
