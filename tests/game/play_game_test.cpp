// Whole games through PlayGame on the headless host, watched step by step:
// the start, the run to the edge, the keys of a game, the pause and the end.
#include <gtest/gtest.h>

#include <algorithm>

#include "datafile/resident.h"
#include "display/drawing.h"
#include "display/fades.h"
#include "display/sheet_regions.h"
#include "game/food.h"
#include "game/game_blocks.h"
#include "game/game_rules.h"
#include "game/game_screen.h"
#include "game/play_game_fixture.h"
#include "keys/key_names.h"
#include "support/case_name.h"

namespace tolvar::testing {
namespace {

// Its first food lies off every path these games take, so nothing is
// eaten (each test checks that).
constexpr std::uint64_t kSeed = 5;

Keystroke Key(NamedKey key) { return KeystrokeFor(key); }
Keystroke Key(char c) { return KeystrokeForCharacter(static_cast<std::uint8_t>(c)); }

Cell Moved(Cell cell, std::uint8_t direction)
{
  switch (direction) {
    case kDirectionUp: --cell.Row; break;
    case kDirectionDown: ++cell.Row; break;
    case kDirectionLeft: --cell.Col; break;
    default: ++cell.Col; break;
  }
  return cell;
}

bool LeavesTheBoard(Cell cell, std::uint8_t direction)
{
  switch (direction) {
    case kDirectionUp: return cell.Row == 1;
    case kDirectionDown: return cell.Row == BoardRows;
    case kDirectionLeft: return cell.Col == 1;
    default: return cell.Col == BoardColumns;
  }
}

// Every step moved each node onto its successor's cell and the head one
// cell in the step's Direction; the last step, which ended the game, kept
// the head only where the move would have left the board.
void ExpectStepsFollowTheMoves(const std::vector<StepRecord>& steps)
{
  for (std::size_t k = 1; k < steps.size(); ++k) {
    SCOPED_TRACE("step " + std::to_string(k));
    const std::vector<Cell>& before = steps[k - 1].Cells;
    const std::vector<Cell>& after = steps[k].Cells;
    ASSERT_EQ(after.size(), before.size()) << "nothing is eaten on these paths";
    for (std::size_t i = 0; i + 1 < after.size(); ++i) EXPECT_EQ(after[i], before[i + 1]) << "node " << i;
    const bool last = k + 1 == steps.size();
    EXPECT_EQ(steps[k].GameEnded, last ? 1 : 0);
    const std::uint8_t heading = steps[k].Direction;
    if (last && LeavesTheBoard(before.back(), heading)) {
      EXPECT_EQ(after.back(), before.back()) << "the head stays at the edge";
    } else {
      ASSERT_FALSE(LeavesTheBoard(before.back(), heading));
      EXPECT_EQ(after.back(), Moved(before.back(), heading));
    }
  }
}

using PlayGameKeysTest = PlayGameTest;

TEST_F(PlayGameKeysTest, TheStartFadesInThePlainGameScreenAndOnlyThenShowsTheFoodAndTheSnake)
{
  GameWatch watch;
  watch.KeepScreens();
  int fadeWaits = 0;
  bool firstStepSeen = false;
  watch.AtEveryWait([&](MachineLink& link, WaitReason) {
    if (Head() == nullptr || firstStepSeen) return;
    const DisplayFrame frame = link.Display();
    if (Head()->Row == 20 && Head()->Col == 27) {  // still the start
      ++fadeWaits;
      EXPECT_EQ(std::string(frame.Screen.begin(), frame.Screen.end()), startScreen_) << "wait " << fadeWaits;
      return;
    }
    firstStepSeen = true;
    EXPECT_EQ(frame.Dac, GamePalette) << "faded in";
  });
  watch.TypeAtKeyWait(Key('x'));
  Play(watch, kSeed);

  EXPECT_GE(fadeWaits, 64) << "a wait for every frame of the fade";
  ASSERT_GE(watch.Steps().size(), 2u);
  // After the first step: the food, and the snake with its head moved;
  // nothing else, not even the numbers, has changed.
  const std::string& shown = watch.Steps()[1].Screen;
  const Cell food = GameState.Food;
  std::vector<Cell> drawn = watch.Steps()[1].Cells;
  drawn.push_back(food);
  for (const auto& [px, py] : Differences(startScreen_, shown)) {
    // Copies: a lambda may not capture a structured binding in C++20.
    const int x = px;
    const int y = py;
    const bool inDrawnCell = std::any_of(drawn.begin(), drawn.end(), [&](Cell c) {
      return x >= CellScreenX(c.Col) && x < CellScreenX(c.Col) + 4 && y >= CellScreenY(c.Row) &&
             y < CellScreenY(c.Row) + 4;
    });
    EXPECT_TRUE(inDrawnCell) << x << "," << y;
  }
  CellPixels foodShown{};
  for (int i = 0; i < 16; ++i) {
    foodShown[i] = static_cast<std::uint8_t>(
        shown[static_cast<std::size_t>((CellScreenY(food.Row) + i / 4) * 320 + CellScreenX(food.Col) + i % 4)]);
  }
  EXPECT_EQ(foodShown, GameTest::Over(FoodSprite.data(), Background(food)));
}

TEST_F(PlayGameKeysTest, WithoutAKeyTheSnakeReachesColumnOneIn26StepsAndThe27thEndsTheGameAtTheEdge)
{
  GameWatch watch;
  watch.KeepScreens();
  watch.TypeAtKeyWait(Key('x'));
  Play(watch, kSeed);

  const std::vector<StepRecord>& steps = watch.Steps();
  ASSERT_EQ(steps.size(), 28u) << "the start and 27 steps";
  EXPECT_EQ(steps[0].Cells, (std::vector<Cell>{{20, 30}, {20, 29}, {20, 28}, {20, 27}}));
  for (std::size_t k = 1; k <= 26; ++k) {
    EXPECT_EQ(HeadOf(steps[k]), (Cell{20, static_cast<std::uint8_t>(27 - k)})) << k;
    EXPECT_EQ(steps[k].Direction, kDirectionLeft);
  }
  EXPECT_EQ(steps[27].Cells, (std::vector<Cell>{{20, 3}, {20, 2}, {20, 1}, {20, 1}}));
  ExpectStepsFollowTheMoves(steps);
  EXPECT_EQ(GameState.Score, 0) << "the seed's food lay on the path";

  // The box comes after the last step's pacing, over what that step left.
  ASSERT_EQ(watch.KeyWaits().size(), 1u);
  const KeyWaitRecord& end = watch.KeyWaits()[0];
  EXPECT_EQ(end.StepsSoFar, 28u);
  EXPECT_FALSE(BoxShown(steps[27].Screen, kGameOverBoxAt, GameOverBox));
  EXPECT_TRUE(BoxShown(end.Screen, kGameOverBoxAt, GameOverBox));
  EXPECT_TRUE(DifferOnlyUnder(steps[27].Screen, end.Screen, kGameOverBoxAt, GameOverBox));
  EXPECT_GT(end.At - steps[27].Start, MsToNs(kFirstStepDelayMs) + 4 * kTickNs - 2);
  EXPECT_LE(end.At - steps[27].Start, MsToNs(kFirstStepDelayMs) + 5 * kTickNs + 2);

  // No best score: the game fades out itself, and only the snake is left.
  EXPECT_TRUE(DacBlack());
  EXPECT_EQ(M().Memory.BlocksInUse(), 4u);
  EXPECT_EQ(M().Memory.BytesInUse(), 4 * kNodeBytes);
}

struct ArrowCase {
  const char* Name;
  std::vector<Keystroke> Keys;  // pressed together during the first step's pacing
  std::size_t Steps;            // the step that ends the game
  Cell LastHead;
  std::vector<std::uint8_t> Headings;  // of steps 2, 3, ...
};
void PrintTo(const ArrowCase& c, std::ostream* out) { *out << c.Name; }

class PlayGameArrowsTest : public PlayGameTest, public ::testing::WithParamInterface<ArrowCase> {};

TEST_P(PlayGameArrowsTest, ArrowsTurnTheHeadOneKeyAStepAndTheEdgesAreReachable)
{
  const ArrowCase& c = GetParam();
  GameWatch watch;
  watch.PressAfterStep(1, c.Keys);
  watch.TypeAtKeyWait(Key('x'));
  Play(watch, kSeed);

  const std::vector<StepRecord>& steps = watch.Steps();
  ASSERT_EQ(steps.size(), c.Steps + 1);
  EXPECT_EQ(HeadOf(steps.back()), c.LastHead);
  ExpectStepsFollowTheMoves(steps);
  for (std::size_t i = 0; i < c.Headings.size(); ++i)
    EXPECT_EQ(steps[2 + i].Direction, c.Headings[i]) << "step " << 2 + i;
  // One key taken a step: what is left waiting after each step.
  for (std::size_t k = 1; k <= c.Keys.size() + 1 && k < steps.size(); ++k) {
    EXPECT_EQ(steps[k].KeysWaiting, static_cast<int>(c.Keys.size() + 1 - k)) << "after step " << k;
  }
  EXPECT_EQ(GameState.Score, 0) << "the seed's food lay on the path";
  ASSERT_EQ(watch.KeyWaits().size(), 1u);
  EXPECT_TRUE(BoxShown(watch.KeyWaits()[0].Screen, kGameOverBoxAt, GameOverBox));
  EXPECT_TRUE(DacBlack());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PlayGameArrowsTest,
    ::testing::Values(ArrowCase{"TheHeadingsOwnArrow", {Key(NamedKey::Left)}, 27, {20, 1}, {kDirectionLeft}},
                      ArrowCase{"TheOppositeArrowIntoTheNeck", {Key(NamedKey::Right)}, 2, {20, 27}, {kDirectionRight}},
                      ArrowCase{"UpToRow1", {Key(NamedKey::Up)}, 21, {1, 26}, {kDirectionUp}},
                      ArrowCase{"ThreeInOneStepThenDownToRow40",
                                {Key(NamedKey::Up), Key(NamedKey::Right), Key(NamedKey::Down)},
                                25,
                                {40, 27},
                                {kDirectionUp, kDirectionRight, kDirectionDown, kDirectionDown}},
                      ArrowCase{"UpThenRightToColumn55",
                                {Key(NamedKey::Up), Key(NamedKey::Right)},
                                32,
                                {19, 55},
                                {kDirectionUp, kDirectionRight}}),
    CaseName());

struct OtherKeyCase {
  const char* Name;
  Keystroke Key;
};
void PrintTo(const OtherKeyCase& c, std::ostream* out) { *out << c.Name; }

class PlayGameOtherKeysTest : public PlayGameTest, public ::testing::WithParamInterface<OtherKeyCase> {};

TEST_P(PlayGameOtherKeysTest, KeysOtherThanTheArrowsAndPAreTakenOutAndChangeNothing)
{
  GameWatch plain;
  plain.TypeAtKeyWait(Key('x'));
  Play(plain, kSeed);
  ASSERT_EQ(plain.Steps().size(), 28u);

  GameWatch watch;
  watch.PressAfterStep(1, {GetParam().Key});
  watch.TypeAtKeyWait(Key('x'));
  Play(watch, kSeed);
  ASSERT_EQ(watch.Steps().size(), plain.Steps().size());
  for (std::size_t k = 0; k < watch.Steps().size(); ++k) {
    EXPECT_EQ(watch.Steps()[k].Cells, plain.Steps()[k].Cells) << k;
    EXPECT_EQ(watch.Steps()[k].Direction, kDirectionLeft) << k;
  }
  EXPECT_EQ(watch.Steps()[1].KeysWaiting, 1);
  EXPECT_EQ(watch.Steps()[2].KeysWaiting, 0) << "taken out by the next step";
  EXPECT_EQ(watch.KeyWaits().size(), 1u) << "no pause, only the end";
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PlayGameOtherKeysTest,
    ::testing::Values(OtherKeyCase{"Escape", Key(NamedKey::Escape)}, OtherKeyCase{"Enter", Key(NamedKey::Enter)},
                      OtherKeyCase{"Space", Key(NamedKey::Space)}, OtherKeyCase{"Tab", Key(NamedKey::Tab)},
                      OtherKeyCase{"Backspace", Key(NamedKey::Backspace)}, OtherKeyCase{"a", Key('a')},
                      OtherKeyCase{"x", Key('x')}, OtherKeyCase{"s", Key('s')}, OtherKeyCase{"d", Key('d')},
                      OtherKeyCase{"Digit1", Key('1')},
                      // The arrows' scan codes as characters: H, K, M and the pause's P.
                      OtherKeyCase{"H", Key('H')}, OtherKeyCase{"K", Key('K')}, OtherKeyCase{"M", Key('M')},
                      OtherKeyCase{"o", Key('o')}, OtherKeyCase{"q", Key('q')}, OtherKeyCase{"F1", Key(NamedKey::F1)},
                      OtherKeyCase{"F10", Key(NamedKey::F10)}, OtherKeyCase{"Home", Key(NamedKey::Home)},
                      OtherKeyCase{"End", Key(NamedKey::End)}, OtherKeyCase{"PageUp", Key(NamedKey::PageUp)},
                      OtherKeyCase{"PageDown", Key(NamedKey::PageDown)}, OtherKeyCase{"Insert", Key(NamedKey::Insert)},
                      OtherKeyCase{"Delete", Key(NamedKey::Delete)}),
    CaseName());

struct PauseCase {
  const char* Name;
  char Start;
  char End;
};
void PrintTo(const PauseCase& c, std::ostream* out) { *out << c.Name; }

class PlayGamePauseTest : public PlayGameTest, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(PlayGamePauseTest, ThePauseShowsItsBoxIgnoresEveryOtherKeyAndLeavesNoTrace)
{
  const PauseCase& c = GetParam();
  GameWatch plain;
  plain.KeepScreens();
  plain.TypeAtKeyWait(Key('x'));
  Play(plain, kSeed);
  ASSERT_EQ(plain.Steps().size(), 28u);
  const std::string& beforePause = plain.Steps()[3].Screen;

  GameWatch watch;
  watch.KeepScreens();
  watch.PressAfterStep(3, {Key(c.Start)});
  // Each a fifth of a second after the pause began to wait for it.
  const Keystroke ignored[] = {Key(NamedKey::Up), Key(NamedKey::Down), Key(NamedKey::Right), Key('x'),
                               Key(NamedKey::Escape)};
  for (const Keystroke key : ignored) watch.TypeAtKeyWait(key, 200);
  watch.TypeAtKeyWait(Key(c.End), 200);
  watch.TypeAtKeyWait(Key('x'));
  Play(watch, kSeed);

  // One wait before each key of the pause, all within step 4, then the
  // end of the game. The Down arrow (0, then 80 like 'P') did not end it.
  const std::vector<KeyWaitRecord>& waits = watch.KeyWaits();
  ASSERT_EQ(waits.size(), std::size(ignored) + 2);
  for (std::size_t i = 0; i + 1 < waits.size(); ++i) {
    SCOPED_TRACE("pause wait " + std::to_string(i));
    EXPECT_EQ(waits[i].StepsSoFar, 4u);
    EXPECT_EQ(waits[i].Direction, kDirectionLeft);
    EXPECT_TRUE(BoxShown(waits[i].Screen, kPauseBoxAt, PauseBox));
    EXPECT_TRUE(DifferOnlyUnder(beforePause, waits[i].Screen, kPauseBoxAt, PauseBox));
    EXPECT_EQ(waits[i].BlocksInUse, 5u);
    EXPECT_EQ(waits[i].BytesInUse, 4 * kNodeBytes + kPauseBlockBytes);
  }

  // Every step as without the pause, on the screen too.
  ASSERT_EQ(watch.Steps().size(), plain.Steps().size());
  for (std::size_t k = 0; k < watch.Steps().size(); ++k) {
    EXPECT_EQ(watch.Steps()[k].Cells, plain.Steps()[k].Cells) << k;
    EXPECT_EQ(watch.Steps()[k].Direction, kDirectionLeft) << k;
    EXPECT_TRUE(watch.Steps()[k].Screen == plain.Steps()[k].Screen) << "screen after step " << k;
  }
  // The step's five ticks passed during the pause: it moves as the pause
  // ends and waits StepDelay alone.
  const MachineTime resumed = waits[waits.size() - 2].At + MsToNs(200);
  EXPECT_EQ(watch.Steps()[4].Start, resumed);
  EXPECT_EQ(watch.Steps()[5].Start - resumed, MsToNs(kFirstStepDelayMs));

  EXPECT_EQ(GameState.Score, 0) << "the seed's food lay on the path";
  EXPECT_EQ(M().Memory.BlocksInUse(), 4u) << "the pause's block is freed";
  EXPECT_EQ(M().Memory.BytesInUse(), 4 * kNodeBytes);
  EXPECT_TRUE(DacBlack());
}

INSTANTIATE_TEST_SUITE_P(Keys, PlayGamePauseTest,
                         ::testing::Values(PauseCase{"LowerThenUpper", 'p', 'P'}, PauseCase{"UpperThenLower", 'P', 'p'},
                                           PauseCase{"LowerTwice", 'p', 'p'}, PauseCase{"UpperTwice", 'P', 'P'}),
                         CaseName());

}  // namespace
}  // namespace tolvar::testing
