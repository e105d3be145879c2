// A soak: many games won by the autopilot in one headless run, each
// answered to its end (the win box, the name, the table), back at the menu
// in between. At every return to the menu the machine's heap holds the
// three pictures and the last game's snake, nothing more, and the
// process's own heap, once it has settled in the first games, rises no
// more. Under the sanitizer build LeakSanitizer checks the end of the
// process too.
//
// TOLVAR_SOAK_GAMES sets the number of games (bench/run asks for 200).
#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "datafile/resident.h"
#include "frame/program.h"
#include "game/game_state.h"
#include "host/headless/headless_host.h"
#include "keys/key_names.h"
#include "machine/machine.h"
#include "players/autopilot.h"
#include "support/artwork_data_file.h"
#include "support/temp_dir.h"

#if defined(__SANITIZE_ADDRESS__)
#define TOLVAR_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVAR_ASAN 1
#endif
#endif

#ifdef TOLVAR_ASAN
// The sanitizer's allocator interface (sanitizer/allocator_interface.h,
// which GCC does not install).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace tolvar::testing {
namespace {

constexpr int kDefaultGames = 10;
constexpr std::size_t kPictureBlocks = 3;
constexpr std::uint32_t kPictureBytes = 3 * 64'000;

int Games()
{
  const char* text = std::getenv("TOLVAR_SOAK_GAMES");
  return text != nullptr && *text != '\0' ? std::atoi(text) : kDefaultGames;
}

// Bytes the process has taken from its heap and not given back.
std::size_t ProcessHeapBytes()
{
#ifdef TOLVAR_ASAN
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

struct AtTheMenu {
  int GamesPlayed = 0;
  std::size_t Blocks = 0;
  std::uint32_t Bytes = 0;
  std::uint16_t SnakeLength = 0;
  std::size_t ProcessBytes = 0;
};

bool LessProcessBytes(const AtTheMenu& a, const AtTheMenu& b) { return a.ProcessBytes < b.ProcessBytes; }

bool ShowsTheMenu(const MachineLink& link)
{
  const DisplayFrame frame = link.Display();
  return MenuPicture != nullptr && std::equal(frame.Screen.begin(), frame.Screen.end(), MenuPicture->begin());
}

TEST(Soak, GameAfterGameTheHeapComesBackToWhereItWas)
{
  const int games = Games();
  TempDir dir;
  WriteArtworkDataFile(dir / "TOLVAR.DAT");
  HeadlessHost host({}, {.TimeLimit = kForever, .EchoConsole = false});
  Machine machine(host, MachineConfig{.Seed = 7, .CurrentDirectory = dir.Path()});
  Autopilot pilot;
  std::vector<AtTheMenu> menus;
  menus.reserve(static_cast<std::size_t>(games) + 2);
  host.OnEveryWait([&pilot](MachineLink& link, WaitReason reason) { pilot.OnWait(link, reason); });
  // At the menu S, or D once the games are played; anywhere else (the win
  // box, the name, the table) Enter.
  host.OnKeyWait([&](MachineLink& link) {
    if (link.KeystrokesWaiting() != 0) return;
    if (!ShowsTheMenu(link)) {
      link.PressKey(KeystrokeFor(NamedKey::Enter));
      return;
    }
    const int played = pilot.Log().GamesStarted;
    menus.push_back({played, machine.Memory.BlocksInUse(), machine.Memory.BytesInUse(),
                     GameState.Snake == nullptr ? std::uint16_t{0} : GameState.SnakeLength, ProcessHeapBytes()});
    link.PressKey(KeystrokeForCharacter(played < games ? 's' : 'd'));
  });

  EXPECT_EQ(machine.Run(TolvarProgram), 0);
  EXPECT_EQ(pilot.Log().GamesStarted, games);
  EXPECT_EQ(pilot.Log().GamesWon, games);
  ASSERT_EQ(menus.size(), static_cast<std::size_t>(games) + 1);
  for (const AtTheMenu& menu : menus) {
    SCOPED_TRACE("at the menu after game " + std::to_string(menu.GamesPlayed));
    EXPECT_EQ(menu.Blocks, kPictureBlocks + menu.SnakeLength);
    EXPECT_EQ(menu.Bytes, kPictureBytes + menu.SnakeLength * sizeof(SnakeNode));
  }
  // The first games may take what the process keeps for good (buffers that
  // grow once), and at the menu the process holds a few kilobytes more after
  // some games than after others (allocations that come and go). So the
  // second half of the games is held to the range of the first: neither
  // the lowest nor the highest it stands at may rise. A game that kept even
  // a few bytes raises both.
  const auto half = static_cast<std::ptrdiff_t>(std::max(1, games / 2)) + 1;
  const auto [firstLow, firstHigh] = std::minmax_element(menus.begin() + 1, menus.begin() + half, LessProcessBytes);
  constexpr std::size_t kSettlingBytes = 64 * 1024;
  EXPECT_LT(firstHigh->ProcessBytes, menus[1].ProcessBytes + kSettlingBytes)
      << "the process's heap grew while settling";
  if (menus.begin() + half < menus.end()) {
    const auto [secondLow, secondHigh] = std::minmax_element(menus.begin() + half, menus.end(), LessProcessBytes);
    EXPECT_LE(secondLow->ProcessBytes, firstLow->ProcessBytes) << "after game " << secondLow->GamesPlayed;
    EXPECT_LE(secondHigh->ProcessBytes, firstHigh->ProcessBytes) << "after game " << secondHigh->GamesPlayed;
  }
  EXPECT_EQ(machine.Memory.BlocksInUse(), 0u);
  const auto [low, high] = std::minmax_element(menus.begin() + 1, menus.end(), LessProcessBytes);
  std::printf("%d games won; at the menu the machine's heap held %zu blocks and the process's %zu to %zu bytes\n",
              games, menus.back().Blocks, low->ProcessBytes, high->ProcessBytes);
}

}  // namespace
}  // namespace tolvar::testing
