// The outcome of one step on a snake laid out by hand: what is drawn, what
// is eaten, the rise of the level with its fades, the win, and collisions.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "datafile/layout.h"
#include "datafile/resident.h"
#include "game/food.h"
#include "game/game_fixture.h"
#include "game/game_rules.h"
#include "game/snake.h"
#include "game/step_outcome.h"
#include "machine/dac.h"
#include "machine/random.h"
#include "machine/retrace.h"
#include "machine/video.h"
#include "support/case_name.h"

namespace tolvar::testing {
namespace {

// Checks ResolveStep on a snake whose nodes have already been moved by one step while the screen
// still shows them where they were. Arrange sets up that state, a test then fills in the food and
// the counters of GameState, calls ResolveStep and compares the counters, the node list and single
// pixels with values worked out here. Where a test compares whole screens, it copies the screen
// after Arrange and before the step, so that the differences are the step's own. Cell lists run
// from the tail to the head.
constexpr std::uint8_t kUp = kDirectionUp, kRight = kDirectionRight, kDown = kDirectionDown, kLeft = kDirectionLeft;

class StepOutcomeTest : public GameTest {
 protected:
  // The snake on `before`, drawn, then moved onto `after` heading `direction`.
  void Arrange(const std::vector<Cell>& before, const std::vector<Cell>& after, std::uint8_t direction)
  {
    // The old position goes onto the screen, the new one only into the node list. ResolveStep must
    // therefore draw the new head itself and deal with the cell the tail left, which still shows a
    // body segment.
    LaySnake(before);
    GameState.Direction = direction;
    DrawSnake(GameState);
    MoveSnakeTo(after);
    GameState.Direction = direction;
  }

  Palette FilePalette(std::uint32_t offset) const
  {
    Palette pal;
    // The colours come straight from the data file's bytes, so the expected palette does not
    // depend on the code that loads a level. The offset must leave kPaletteBytes bytes before the
    // end of the file.
    std::copy_n(File().begin() + offset, kPaletteBytes, pal.begin());
    return pal;
  }

  // A digit image of a strip as DrawNumber shows it: colour 0 as 6.
  std::vector<std::uint8_t> DigitImage(int digit, int stripTop) const
  {
    std::vector<std::uint8_t> image;
    for (int y = 0; y < 9; ++y) {
      for (int x = 0; x < 6; ++x) {
        // The digits lie side by side from column 221 of the sheet, 6 pixels wide with a gap of
        // one, hence the 7: digit 3 starts at 221 + 21 = 242.
        const std::uint8_t p = sheet_[static_cast<std::size_t>((stripTop + y) * 320 + 221 + 7 * digit + x)];
        image.push_back(p == 0 ? 6 : p);
      }
    }
    return image;
  }

  // The 5-position field at (x0, y0) shows `value` right-aligned in
  // digits of the strip; positions in front and the gap columns keep
  // what `before` showed.
  void ExpectField(int x0, int y0, int value, int stripTop, const std::string& before) const
  {
    char text[6];
    // Five characters and the terminator fill the buffer, so a value may have at most five digits.
    // 100 becomes two blanks and three digits, and the digits are then looked for at x0 + 14, x0 +
    // 21 and x0 + 28.
    std::snprintf(text, sizeof text, "%5d", value);
    for (int i = 0; i < 5; ++i) {
      std::vector<std::uint8_t> shown;
      std::vector<std::uint8_t> old;
      for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 6; ++x) {
          shown.push_back(Pixel(x0 + 7 * i + x, y0 + y));
          // Screen copies are strings, whose char may be signed. Without the cast, colours from
          // 128 up could turn negative and differ from the same colour read as a byte.
          old.push_back(static_cast<std::uint8_t>(before[static_cast<std::size_t>((y0 + y) * 320 + x0 + 7 * i + x)]));
        }
        // Column 6 of each position is the gap between digits. It is checked apart from the images
        // because the drawing must leave it alone even where a digit is shown.
        EXPECT_EQ(Pixel(x0 + 7 * i + 6, y0 + y),
                  static_cast<std::uint8_t>(before[static_cast<std::size_t>((y0 + y) * 320 + x0 + 7 * i + 6)]));
      }
      if (text[i] == ' ') {
        EXPECT_EQ(shown, old) << "position " << i << " of " << value;
      } else {
        EXPECT_EQ(shown, DigitImage(text[i] - '0', stripTop)) << "position " << i << " of " << value;
      }
    }
  }
};

TEST_F(StepOutcomeTest, APlainStepDrawsTheHeadAndTheNeckAndRepaintsTheCellTheTailLeft)
{
  Arrange({{20, 30}, {20, 29}, {20, 28}, {20, 27}}, {{20, 29}, {20, 28}, {20, 27}, {20, 26}}, kLeft);
  GameState.Food = {5, 5};
  const std::string before = Screen();
  // A copy of the generator's state taken before the step. Placing food draws random numbers, so
  // an unchanged state afterwards shows that none was placed, even where the screen would not
  // tell.
  const RandomState random = M().Random;
  ResolveStep(GameState);
  EXPECT_EQ(ScreenCell({20, 26}), HeadOnBackground({20, 26}, kLeft));
  EXPECT_EQ(ScreenCell({20, 27}), BodyOnBackground({20, 27}));
  EXPECT_EQ(ScreenCell({20, 30}), Background({20, 30}));
  for (const auto& [x, y] : Differences(before, Screen())) {
    // A cell's pixels start at 4 * Col + 6 and 4 * Row + 6. Columns 110 to 117 are thus the new
    // head and the neck, 126 to 129 the cell the tail left; the two body cells between them must
    // not change.
    EXPECT_TRUE(y >= 86 && y <= 89 && ((x >= 110 && x <= 117) || (x >= 126 && x <= 129))) << x << "," << y;
  }
  EXPECT_EQ(GameState.GameEnded, 0);
  EXPECT_EQ(SnakeCells().size(), 4u);
  EXPECT_EQ(GameState.Score, 0);
  EXPECT_EQ(M().Random.State, random.State) << "no food placed";
}

// The counters as they stand before the food is eaten. They need not fit the four nodes the test
// lays: a Length of 227 is expected to become 228 while the list grows from four nodes to five.
struct EatingCase {
  const char* Name;
  std::uint16_t Score;
  std::uint16_t Length;
  std::uint8_t Foods;
};
// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// its messages instead of the raw bytes of the struct.
void PrintTo(const EatingCase& c, std::ostream* out) { *out << c.Name; }

class StepOutcomeEatingTest : public StepOutcomeTest, public ::testing::WithParamInterface<EatingCase> {};

TEST_P(StepOutcomeEatingTest, EatingGrowsTheTailOntoTheCellItLeftAndCountsAndDrawsTheNumbers)
{
  const EatingCase& c = GetParam();
  Arrange({{20, 30}, {20, 29}, {20, 28}, {20, 27}}, {{20, 29}, {20, 28}, {20, 27}, {20, 26}}, kLeft);
  GameState.Food = {20, 26};
  GameState.Score = c.Score;
  GameState.SnakeLength = c.Length;
  GameState.FoodsThisLevel = c.Foods;
  GameState.Level = 3;
  const std::string before = Screen();
  ResolveStep(GameState);
  // The new node goes in at the tail end, on the cell the tail has just left, so the snake covers
  // its old cells and the new head cell together.
  const std::vector<Cell> grown{{20, 30}, {20, 29}, {20, 28}, {20, 27}, {20, 26}};
  EXPECT_EQ(SnakeCells(), grown);
  EXPECT_EQ(ScreenCell({20, 30}), BodyOnBackground({20, 30})) << "the cell the tail left is not repainted";
  EXPECT_EQ(GameState.Score, c.Score + 10);
  EXPECT_EQ(GameState.SnakeLength, c.Length + 1);
  EXPECT_EQ(GameState.FoodsThisLevel, c.Foods + 1);
  EXPECT_EQ(GameState.Level, 3);
  EXPECT_EQ(GameState.GameEnded, 0);
  ExpectField(73, 186, c.Score + 10, 16, before);
  ExpectField(170, 186, c.Length + 1, 26, before);
  // These are the five positions of the level's number, 5 * 7 = 35 columns. The largest Foods
  // value is 13, which becomes 14, one short of a new level, so nothing may be drawn here.
  for (int y = 186; y <= 194; ++y) {
    for (int x = 257; x <= 291; ++x)
      ASSERT_EQ(Pixel(x, y), static_cast<std::uint8_t>(before[y * 320 + x])) << "level field";
  }
  // The next food, on a free cell, drawn over what the cell showed.
  const Cell food = GameState.Food;
  EXPECT_FALSE(IsOnSnake(GameState.Snake, food.Row, food.Col));
  CellPixels under{};
  // Pixel i of a cell lies in its row i / 4 and column i % 4; pixel 6, for example, is in row 1,
  // column 2.
  for (int i = 0; i < 16; ++i)
    under[i] = static_cast<std::uint8_t>(before[(4 * food.Row + 6 + i / 4) * 320 + 4 * food.Col + 6 + i % 4]);
  EXPECT_EQ(ScreenCell(food), GameTest::Over(FoodSprite.data(), under));
}

// 90 to 100 and 990 to 1000 make the score one digit wider, so a position that was blank in front
// has to be drawn as well.
INSTANTIATE_TEST_SUITE_P(Scores, StepOutcomeEatingTest,
                         ::testing::Values(EatingCase{"TheFirstFood", 0, 4, 0}, EatingCase{"TheTenthFood", 90, 13, 9},
                                           EatingCase{"FourDigitScore", 2230, 227, 13},
                                           EatingCase{"ThreeDigitScore", 990, 103, 3}),
                         CaseName());

std::uint8_t HeadingFrom(Cell from, Cell to)
{
  // Rows count downwards, so a smaller row means up. The cells must be neighbours; the row is
  // looked at first and the column decides only within one row.
  if (to.Row < from.Row) return kUp;
  if (to.Row > from.Row) return kDown;
  return to.Col > from.Col ? kRight : kLeft;
}

// A snake of `length` cells along row 1 to the right, row 2 to the left and
// so on, from (1, 1); the step moves it one cell further along.
std::vector<Cell> Serpentine(int first, int length)
{
  std::vector<Cell> cells;
  for (int i = first; i < first + length; ++i) {
    // With 55 columns, index 54 is (1, 55), 55 is (2, 55) and 56 is (2, 54). The turn at a row's
    // end stays in its column, so cells with consecutive indexes are always neighbours.
    const int row = i / BoardColumns + 1;
    const int along = i % BoardColumns;
    const int col = row % 2 == 1 ? along + 1 : BoardColumns - along;
    cells.push_back({static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col)});
  }
  return cells;
}

TEST_F(StepOutcomeTest, TheFifteenthFoodOfLevelsOneToFourteenRaisesTheLevelBehindTwoFades)
{
  for (std::uint16_t level = 1; level <= 14; ++level) {
    SCOPED_TRACE(level);
    // Four nodes at the start, fifteen for each level passed and fourteen for this one: at level 3
    // that is 4 + 30 + 14 = 48. The fifteenth food then makes it 49.
    const int length = 4 + 15 * (level - 1) + 14;
    const std::vector<Cell> after = Serpentine(1, length);
    const std::uint8_t heading = HeadingFrom(after[after.size() - 2], after.back());
    Arrange(Serpentine(0, length), after, heading);
    // The index after the laid snake's last cell, and so the cell the head has just moved onto.
    // With the food there, the step eats.
    const Cell head = Serpentine(length, 1)[0];
    GameState.Food = head;
    GameState.Level = level;
    GameState.FoodsThisLevel = 14;
    GameState.SnakeLength = static_cast<std::uint16_t>(length);
    GameState.Score = static_cast<std::uint16_t>(10 * (length - 4));
    GameState.StepDelay = static_cast<std::uint16_t>(kFirstStepDelayMs - kStepDelayCutPerLevelMs * (level - 1));
    const std::uint16_t oldDelay = GameState.StepDelay;
    GamePalette = FilePalette(LevelRecordOffset(level));
    // The fade-out needs lit registers to start from, and the registers below 12 need known
    // colours to be compared with afterwards.
    M().Dac.Registers = GamePalette;  // faded in
    const Palette lowRegisters = M().Dac.Registers;

    // What the display shows while the playfield is faded out (the first
    // wait of the fade-in), and just before the step ends.
    std::optional<std::string> atFadeIn;
    std::string lastWait;
    std::uint16_t delayAtFadeIn = 0;
    // The lowered StepDelay marks the moment between the two fades: the first wait that sees it
    // belongs to the fade-in, before any colour has come back. Byte 36 is where register 12
    // begins, at three bytes a register. If the delay were lowered before the fade-out had
    // finished, the check for black would fail here.
    Host().OnEveryWait([&](MachineLink& link, WaitReason) {
      const DisplayFrame frame = link.Display();
      lastWait.assign(frame.Screen.begin(), frame.Screen.end());
      if (!atFadeIn && GameState.StepDelay != oldDelay) {
        atFadeIn = lastWait;
        delayAtFadeIn = GameState.StepDelay;
        EXPECT_TRUE(std::equal(frame.Dac.begin() + 36, frame.Dac.end(), BlackPalette.begin() + 36)) << "faded out";
      }
    });
    const std::string before = Screen();
    const MachineTime start = Now();
    ResolveStep(GameState);
    const MachineTime took = Now() - start;
    // The callback refers to local variables of this pass of the loop, so it must be gone before
    // they are.
    Host().OnEveryWait({});

    EXPECT_EQ(GameState.Level, level + 1);
    EXPECT_EQ(GameState.StepDelay, oldDelay - 7);
    EXPECT_EQ(GameState.FoodsThisLevel, 0);
    EXPECT_EQ(GameState.GameEnded, 0);
    EXPECT_EQ(GamePalette, FilePalette(LevelRecordOffset(level + 1)));
    // Registers 0..11 kept, 12..255 faded in to the new level's colours.
    EXPECT_TRUE(std::equal(M().Dac.Registers.begin(), M().Dac.Registers.begin() + 36, lowRegisters.begin()));
    EXPECT_TRUE(std::equal(M().Dac.Registers.begin() + 36, M().Dac.Registers.end(), GamePalette.begin() + 36));
    // The two fades together wait for 128 frame starts. The step may begin partway through a
    // frame, which shortens the first wait, so the total lies above 127 frames and at most at 128.
    EXPECT_GT(took, FrameStart(127));
    EXPECT_LE(took, FrameStart(128) + 1);  // frame starts are whole nanoseconds

    // Faded out: the new level number, the new background, the whole
    // snake on it, and no food yet.
    ASSERT_TRUE(atFadeIn.has_value());
    EXPECT_EQ(delayAtFadeIn, oldDelay - 7);
    const std::string final = Screen();
    ExpectField(257, 186, level + 1, 36, before);
    const std::vector<Cell> snake = SnakeCells();
    ASSERT_EQ(snake.size(), static_cast<std::size_t>(length + 1));
    for (std::size_t i = 0; i < snake.size(); ++i) {
      const CellPixels expected =
          i + 1 == snake.size() ? HeadOnBackground(snake[i], heading) : BodyOnBackground(snake[i]);
      EXPECT_EQ(ScreenCell(snake[i]), expected) << i;
    }
    // The food appears only after the fade-in, on its own cell.
    const Cell food = GameState.Food;
    EXPECT_FALSE(IsOnSnake(GameState.Snake, food.Row, food.Col));
    EXPECT_EQ(ScreenCell(food), GameTest::Over(FoodSprite.data(), Background(food)));
    // A fade changes only the colour registers, so the pixels at its first and last wait must be
    // equal. The food comes after that last wait and is therefore the one difference to the final
    // screen.
    for (const auto& [x, y] : Differences(*atFadeIn, lastWait))
      ADD_FAILURE() << "changed during the fade-in " << x << "," << y;
    for (const auto& [x, y] : Differences(lastWait, final)) {
      EXPECT_TRUE(x >= 4 * food.Col + 6 && x <= 4 * food.Col + 9 && y >= 4 * food.Row + 6 && y <= 4 * food.Row + 9)
          << x << "," << y;
    }
    // The rest of the playfield is the new level's background.
    for (int row = 1; row <= BoardRows; ++row) {
      for (int col = 1; col <= BoardColumns; ++col) {
        const Cell cell{static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col)};
        // The food and the snake were compared above. The ASSERT below ends the whole test at the
        // first wrong cell instead of reporting up to 40 * 55 = 2200 of them.
        if (cell == food || IsOnSnake(GameState.Snake, cell.Row, cell.Col)) continue;
        ASSERT_EQ(ScreenCell(cell), Background(cell)) << row << "," << col;
      }
    }
  }
}

TEST_F(StepOutcomeTest, TheFifteenthFoodOfLevelFifteenWinsWith2250And229AndNoNewFood)
{
  // 4 + 15 * 14 + 14 = 228 nodes, the snake just before the last food; eating it gives 229 nodes
  // and 225 foods at 10 points, hence 2250.
  const std::vector<Cell> after = Serpentine(1, 228);
  const std::uint8_t heading = HeadingFrom(after[after.size() - 2], after.back());
  Arrange(Serpentine(0, 228), after, heading);
  const Cell head = Serpentine(228, 1)[0];
  GameState.Food = head;
  GameState.Level = 15;
  GameState.FoodsThisLevel = 14;
  GameState.Score = 2240;
  GameState.StepDelay = 27;
  // Switched on after Arrange, right before the step. A fade has to send its colours through the
  // DAC's data port, so no write to that port means no fade.
  M().Ports.Recording = true;
  const RandomState random = M().Random;
  const std::string before = Screen();
  ResolveStep(GameState);
  EXPECT_EQ(GameState.GameEnded, 1);
  EXPECT_EQ(GameState.FoodsThisLevel, 15) << "tells the win from a loss";
  EXPECT_EQ(GameState.Level, 15);
  EXPECT_EQ(GameState.Score, 2250);
  EXPECT_EQ(GameState.SnakeLength, 229);
  EXPECT_EQ(SnakeCells().size(), 229u);
  EXPECT_EQ(GameState.StepDelay, 27);
  EXPECT_TRUE(GameState.Food == head);
  EXPECT_EQ(M().Random.State, random.State) << "no food placed";
  EXPECT_EQ(std::count_if(M().Ports.Writes.begin(), M().Ports.Writes.end(),
                          [](const PortWrite& w) { return w.Port == kDacDataPort; }),
            0)
      << "no fade";
  ExpectField(73, 186, 2250, 16, before);
  ExpectField(170, 186, 229, 26, before);
  EXPECT_EQ(ScreenCell(head), HeadOnBackground(head, heading));
}

// After is Before moved by one step, written out in full, with the head at the end on the same
// cell as one of the other nodes.
struct CollisionCase {
  const char* Name;
  std::vector<Cell> Before;
  std::vector<Cell> After;
  std::uint8_t Direction;
};
void PrintTo(const CollisionCase& c, std::ostream* out) { *out << c.Name; }

class StepOutcomeCollisionTest : public StepOutcomeTest, public ::testing::WithParamInterface<CollisionCase> {};

TEST_P(StepOutcomeCollisionTest, AHeadOnAnyBodyNodeEndsTheGameAndStaysInSight)
{
  const CollisionCase& c = GetParam();
  Arrange(c.Before, c.After, c.Direction);
  // Far from every snake in the cases, so that nothing is eaten and the tail's old cell has to be
  // repainted.
  GameState.Food = {30, 30};
  ResolveStep(GameState);
  EXPECT_EQ(GameState.GameEnded, 1);
  const Cell head = c.After.back();
  // In each case Arrange has drawn a body segment on this cell. The head is expected on plain
  // background, so nothing of that segment may show through.
  EXPECT_EQ(ScreenCell(head), HeadOnBackground(head, c.Direction));
  EXPECT_EQ(ScreenCell(c.Before.front()), Background(c.Before.front()));
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, StepOutcomeCollisionTest,
    ::testing::Values(
        // Up from (6, 5) onto (5, 5), where the second node now lies.
        CollisionCase{"Middle",
                      {{5, 3}, {5, 4}, {5, 5}, {5, 6}, {6, 6}, {6, 5}},
                      {{5, 4}, {5, 5}, {5, 6}, {6, 6}, {6, 5}, {5, 5}},
                      kUp},
        // Back onto the cell the neck left, where the node behind it lies.
        CollisionCase{
            "Reversed", {{20, 30}, {20, 29}, {20, 28}, {20, 27}}, {{20, 29}, {20, 28}, {20, 27}, {20, 28}}, kRight},
        // Right from (8, 10) onto the tail node's new cell.
        CollisionCase{"Tail",
                      {{8, 12}, {8, 11}, {7, 11}, {7, 10}, {8, 10}},
                      {{8, 11}, {7, 11}, {7, 10}, {8, 10}, {8, 11}},
                      kRight}),
    CaseName());

struct EdgeCase {
  const char* Name;
  std::vector<Cell> Before;
  std::uint8_t Direction;
};
void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.Name; }

class StepOutcomeEdgeTest : public StepOutcomeTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(StepOutcomeEdgeTest, AStepStoppedAtTheEdgeIsResolvedAndShowsTheHeadOnItsCell)
{
  const EdgeCase& c = GetParam();
  // The body moved up behind the head, which stayed: the neck shares its cell.
  std::vector<Cell> after(c.Before.begin() + 1, c.Before.end());
  // For the left edge this gives (20, 3), (20, 2), (20, 1), (20, 1): four nodes as before, the
  // last two on one cell.
  after.push_back(c.Before.back());
  Arrange(c.Before, after, c.Direction);
  // The game counts as ended before ResolveStep runs. The check afterwards thus shows that the
  // flag is kept, and the pixel checks that an ended game is still drawn.
  GameState.GameEnded = 1;
  GameState.Food = {30, 30};
  const RandomState random = M().Random;
  ResolveStep(GameState);
  EXPECT_EQ(GameState.GameEnded, 1);
  EXPECT_EQ(GameState.Score, 0);
  EXPECT_EQ(SnakeCells().size(), 4u);
  EXPECT_EQ(M().Random.State, random.State) << "no food placed";
  EXPECT_EQ(ScreenCell(c.Before.front()), Background(c.Before.front())) << "the cell the tail left";
  EXPECT_EQ(ScreenCell(c.Before.back()), HeadOnBackground(c.Before.back(), c.Direction));
}

INSTANTIATE_TEST_SUITE_P(Edges, StepOutcomeEdgeTest,
                         ::testing::Values(EdgeCase{"Left", {{20, 4}, {20, 3}, {20, 2}, {20, 1}}, kLeft},
                                           EdgeCase{"Top", {{4, 9}, {3, 9}, {2, 9}, {1, 9}}, kUp},
                                           EdgeCase{"Bottom", {{37, 55}, {38, 55}, {39, 55}, {40, 55}}, kDown},
                                           EdgeCase{"Right", {{12, 52}, {12, 53}, {12, 54}, {12, 55}}, kRight}),
                         CaseName());

// The order of drawing matters here: the cell the tail left is also the head's new cell, so
// repainting it after the head was drawn would wipe the head out. It is no collision either, since
// the tail node has moved on to (5, 6).
TEST_F(StepOutcomeTest, TheHeadMayEnterTheCellTheTailJustLeftAndIsShownThere)
{
  // A snake around a 2 × 2 square chasing its tail.
  Arrange({{5, 5}, {5, 6}, {6, 6}, {6, 5}}, {{5, 6}, {6, 6}, {6, 5}, {5, 5}}, kUp);
  GameState.Food = {30, 30};
  ResolveStep(GameState);
  EXPECT_EQ(GameState.GameEnded, 0);
  EXPECT_EQ(ScreenCell({5, 5}), HeadOnBackground({5, 5}, kUp));
  EXPECT_EQ(ScreenCell({6, 5}), BodyOnBackground({6, 5}));
}

}  // namespace
}  // namespace tolvar::testing
