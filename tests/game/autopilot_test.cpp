// The autopilot on its own: its route through every cell, and what it
// presses, or leaves alone, in situations laid out by hand.
#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "game/game_fixture.h"
#include "game/snake.h"
#include "keys/key_names.h"
#include "machine/keyboard.h"
#include "players/autopilot.h"
#include "support/case_name.h"

namespace tolvar::testing {
namespace {

TEST(AutopilotRoute, IsOneCycleThroughEveryCellFromNeighbourToNeighbour)
{
  std::vector<std::optional<Cell>> at(BoardRows * BoardColumns);
  for (int row = 1; row <= BoardRows; ++row) {
    for (int col = 1; col <= BoardColumns; ++col) {
      const int position = CyclePosition(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col));
      ASSERT_GE(position, 0);
      ASSERT_LT(position, BoardRows * BoardColumns);
      ASSERT_FALSE(at[static_cast<std::size_t>(position)].has_value()) << row << "," << col << " shares " << position;
      at[static_cast<std::size_t>(position)] = Cell{static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col)};
    }
  }
  for (std::size_t i = 0; i < at.size(); ++i) {
    const Cell a = *at[i];
    const Cell b = *at[(i + 1) % at.size()];
    EXPECT_EQ(std::abs(a.Row - b.Row) + std::abs(a.Col - b.Col), 1) << "from position " << i;
  }
  // The starting snake lies on it in order, tail to head.
  EXPECT_EQ(CyclePosition(20, 29), CyclePosition(20, 30) + 1);
  EXPECT_EQ(CyclePosition(20, 28), CyclePosition(20, 29) + 1);
  EXPECT_EQ(CyclePosition(20, 27), CyclePosition(20, 28) + 1);
}

struct PilotCase {
  const char* Name;
  Cell Food;
  std::uint8_t GameEnded;
  bool Snake;
  std::optional<Keystroke> AlreadyWaiting;
  std::vector<Keystroke> Expected;  // the buffer afterwards
};
void PrintTo(const PilotCase& c, std::ostream* out) { *out << c.Name; }

class AutopilotKeyTest : public GameTest, public ::testing::WithParamInterface<PilotCase> {};

TEST_P(AutopilotKeyTest, PressesOneArrowOnlyWhileAGameRunsAndOnlyWhenItWantsANewHeading)
{
  const PilotCase& c = GetParam();
  EmptyKeyboardBuffer(M().Keyboard);
  if (c.Snake) {
    LaySnake({{20, 30}, {20, 29}, {20, 28}, {20, 27}});
  } else {
    FreeSnake(GameState.Snake);
  }
  GameState.Direction = kDirectionLeft;
  GameState.Food = c.Food;
  GameState.GameEnded = c.GameEnded;
  if (c.AlreadyWaiting) M().PressKey(*c.AlreadyWaiting);
  Autopilot pilot;
  pilot.OnWait(M(), WaitReason::Time);
  pilot.OnWait(M(), WaitReason::Time);  // a second look presses nothing more
  std::vector<Keystroke> buffer;
  while (const std::optional<Keystroke> key = PopKeystroke(M().Keyboard)) buffer.push_back(*key);
  EXPECT_EQ(buffer, c.Expected);
  EXPECT_EQ(pilot.Log().KeysPressed, static_cast<std::int64_t>(c.Expected.size() - (c.AlreadyWaiting ? 1 : 0)));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, AutopilotKeyTest,
    ::testing::Values(
        // Down cuts 51 cells along the route, short of the food 108 ahead.
        PilotCase{"ACutTowardsTheFood", {22, 27}, 0, true, {}, {KeystrokeFor(NamedKey::Down)}},
        // The food far behind along the route: the cut down is still the best.
        PilotCase{"TheFoodFarRoundTheRoute", {5, 5}, 0, true, {}, {KeystrokeFor(NamedKey::Down)}},
        PilotCase{"TheFoodStraightAheadOnTheRoute", {20, 10}, 0, true, {}, {}},
        PilotCase{"TheGameHasEnded", {22, 27}, 1, true, {}, {}}, PilotCase{"NoGameYet", {22, 27}, 0, false, {}, {}},
        PilotCase{"AKeyAlreadyWaiting", {22, 27}, 0, true, KeystrokeForCharacter('x'), {KeystrokeForCharacter('x')}},
        // Until the next food is placed it lies on the snake (the cell just eaten).
        PilotCase{"NoFoodPlacedYet", {20, 27}, 0, true, {}, {}}),
    CaseName());

// During a game the program waits for a key only in a pause, which drops
// every arrow: not the autopilot's to end.
TEST_F(GameTest, AutopilotPressesNothingWhenTheProgramWaitsForAKey)
{
  LaySnake({{20, 30}, {20, 29}, {20, 28}, {20, 27}});
  GameState.Direction = kDirectionLeft;
  GameState.Food = {22, 27};  // a cut down towards it is wanted
  GameState.GameEnded = 0;
  Autopilot pilot;
  pilot.OnWait(M(), WaitReason::Key);
  EXPECT_EQ(M().KeystrokesWaiting(), 0);
  pilot.OnWait(M(), WaitReason::Time);
  EXPECT_EQ(M().KeystrokesWaiting(), 1);
}

}  // namespace
}  // namespace tolvar::testing
