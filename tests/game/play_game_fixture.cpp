/*
 * Runs PlayGame from a seed with a watch attached, on a screen, palette and timer set to known
 * values beforehand. The box checks then compare the recorded screens with the Sheet.
 */
#include "game/play_game_fixture.h"

#include <algorithm>

#include "display/fades.h"
#include "game/play_game.h"
#include "machine/random.h"
#include "machine/video.h"
#include "timing/tick_timer.h"

namespace tolvar::testing {

namespace {

constexpr std::uint8_t kNotTheGame = 0x5A;

}  // namespace

// The initialiser copies the screen the base has drawn, before the body fills it with kNotTheGame.
PlayGameTest::PlayGameTest() : startScreen_(Screen())
{
  std::fill_n(ScreenMemory(), kScreenBytes, kNotTheGame);
  M().Dac.Registers = BlackPalette;
  TickCount = 0;
  InstallTimer(TimerTick, kTickRate);
}

PlayGameTest::~PlayGameTest()
{
  if (TimerInstalled()) RemoveTimer();
}

void PlayGameTest::Play(GameWatch& watch, std::uint64_t seed)
{
  // Seeding and attaching come first, since the whole game runs inside PlayGame.
  SeedRandom(M().Random, seed);
  watch.Attach(Host(), M());
  PlayGame();
  watch.Detach(Host());
}

bool PlayGameTest::BoxShown(const std::string& screen, ScreenPoint at, const SheetRect& box) const
{
  for (int y = box.Y1; y <= box.Y2; ++y) {
    for (int x = box.X1; x <= box.X2; ++x) {
      const auto shown =
          static_cast<std::uint8_t>(screen[static_cast<std::size_t>((at.Y + y - box.Y1) * 320 + at.X + x - box.X1)]);
      if (shown != sheet_[static_cast<std::size_t>(y * 320 + x)]) return false;
    }
  }
  return true;
}

bool PlayGameTest::DifferOnlyUnder(const std::string& a, const std::string& b, ScreenPoint at, const SheetRect& box)
{
  for (const auto& [x, y] : Differences(a, b)) {
    // The far edges are exclusive: at X 10 with a width of 5, columns 10 to 14 pass and 15 fails.
    if (x < at.X || x >= at.X + RectWidth(box) || y < at.Y || y >= at.Y + RectHeight(box)) return false;
  }
  return true;
}

bool PlayGameTest::DacBlack() { return M().Dac.Registers == BlackPalette; }

}  // namespace tolvar::testing
