#include "players/autopilot.h"

#include <array>
#include <bitset>
#include <cstdlib>

#include "datafile/board_geometry.h"
#include "game/game_rules.h"
#include "game/game_state.h"
#include "keys/key_names.h"
#include "players/arrow_keys.h"

namespace tolvar {

namespace {

constexpr int kCells = BoardRows * BoardColumns;
// Cells of the serpentine part of the cycle: rows 2..40, columns 2..55.
constexpr int kSerpentineRowCells = BoardColumns - 1;

bool OnBoard(int row, int col) { return row >= 1 && row <= BoardRows && col >= 1 && col <= BoardColumns; }

// How far `to` lies ahead of `from` along the cycle, 0 .. 2199.
int Ahead(int from, int to) { return (to - from + kCells) % kCells; }

struct Step {
  std::uint8_t Heading;
  int Row;
  int Col;
};

constexpr std::array<Step, 4> kSteps{{
    {kDirectionUp, -1, 0},
    {kDirectionRight, 0, 1},
    {kDirectionDown, 1, 0},
    {kDirectionLeft, 0, -1},
}};

bool GameRunning() { return GameState.Snake != nullptr && GameState.GameEnded == 0; }

}  // namespace

int CyclePosition(std::uint8_t row, std::uint8_t col)
{
  if (row == 1) return col - 1;
  if (col == 1) return kCells - 1 - (row - 2);  // column 1, upwards from row 40
  const int rowStart = BoardColumns + (row - 2) * kSerpentineRowCells;
  // Even rows run to the left from column 55, odd rows to the right.
  return row % 2 == 0 ? rowStart + (BoardColumns - col) : rowStart + (col - 2);
}

namespace {

// The choice: as far ahead along the cycle as the food, short of the tail,
// among the free neighbours of the head; else the cycle's own next cell.
template <class Taken>
std::uint8_t ChooseHeading(const SnakeNode& head, const SnakeNode& tail, const Cell& food, Taken taken)
{
  const int here = CyclePosition(head.Row, head.Col);
  const int toTail = Ahead(here, CyclePosition(tail.Row, tail.Col));
  const int toFood = Ahead(here, CyclePosition(food.Row, food.Col));
  // Cut as far ahead as the food, but short of the tail.
  const int reach = std::min(toFood, toTail - 1);

  std::uint8_t best = 0;
  int bestAhead = 0;
  std::uint8_t next = 0;  // the cycle's own next cell
  for (const Step& step : kSteps) {
    const int row = head.Row + step.Row;
    const int col = head.Col + step.Col;
    if (!OnBoard(row, col)) continue;
    const int position = CyclePosition(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col));
    const int ahead = Ahead(here, position);
    if (ahead == 1) next = step.Heading;  // free, or the tail's cell, which it leaves
    if (taken(position)) continue;
    if (ahead <= reach && ahead > bestAhead) {
      best = step.Heading;
      bestAhead = ahead;
    }
  }
  return best != 0 ? best : next;
}

const SnakeNode* HeadOf(const SnakeNode* tail)
{
  while (tail->Next != nullptr) tail = tail->Next;
  return tail;
}

// Whether the nodes, tail to head, lie in cycle order, each ahead of the one
// before.
bool InCycleOrder(const SnakeNode* tail)
{
  const int start = CyclePosition(tail->Row, tail->Col);
  int last = 0;
  for (const SnakeNode* node = tail->Next; node != nullptr; node = node->Next) {
    const int ahead = Ahead(start, CyclePosition(node->Row, node->Col));
    if (ahead <= last) return false;
    last = ahead;
  }
  return true;
}

}  // namespace

std::uint8_t AutopilotHeading()
{
  const SnakeNode* tail = GameState.Snake;
  const SnakeNode* head = tail;
  std::bitset<kCells> taken;
  for (const SnakeNode* node = tail; node != nullptr; node = node->Next) {
    taken.set(static_cast<std::size_t>(CyclePosition(node->Row, node->Col)));
    head = node;
  }
  const Cell food = GameState.Food;
  // Until the next food is placed (the start of a game, a rise of the
  // level) there is nothing to steer for.
  if (!OnBoard(food.Row, food.Col) || taken.test(static_cast<std::size_t>(CyclePosition(food.Row, food.Col)))) {
    return 0;
  }
  return ChooseHeading(*head, *tail, food,
                       [&taken](int position) { return taken.test(static_cast<std::size_t>(position)); });
}

void Autopilot::StartFollowing()
{
  const SnakeNode* head = HeadOf(GameState.Snake);
  head_ = head;
  headPosition_ = CyclePosition(head->Row, head->Col);
  headRow_ = head->Row;
  headCol_ = head->Col;
  headToTail_ = Ahead(headPosition_, CyclePosition(GameState.Snake->Row, GameState.Snake->Col));
  inCycleOrder_ = InCycleOrder(GameState.Snake);
  startFoodRow_ = GameState.Food.Row;
  startFoodCol_ = GameState.Food.Col;
}

std::uint8_t Autopilot::Choose()
{
  const SnakeNode* tail = GameState.Snake;
  const SnakeNode* head = head_;
  const int here = CyclePosition(head->Row, head->Col);
  if (here != headPosition_) {
    // One step onto a cell of the free stretch keeps the order; anything
    // else (steps missed while keys waited, a turn of someone else's) is
    // looked at in full.
    const int moved = Ahead(headPosition_, here);
    const bool oneStep = std::abs(head->Row - headRow_) + std::abs(head->Col - headCol_) == 1;
    const bool kept = inCycleOrder_ && oneStep && moved >= 1 && moved <= headToTail_;
    inCycleOrder_ = kept || InCycleOrder(tail);
  }
  headPosition_ = here;
  headRow_ = head->Row;
  headCol_ = head->Col;
  headToTail_ = Ahead(here, CyclePosition(tail->Row, tail->Col));
  const Cell food = GameState.Food;
  const bool foodFromBefore = food.Row == startFoodRow_ && food.Col == startFoodCol_;
  if (!inCycleOrder_ || foodFromBefore || !OnBoard(food.Row, food.Col)) return AutopilotHeading();
  // Food lies on the snake only where it was just eaten, under the head,
  // until the next is placed.
  if (food.Row == head->Row && food.Col == head->Col) return 0;
  return ChooseHeading(*head, *tail, food, [](int) { return false; });
}

void Autopilot::FollowGameEnds()
{
  const bool running = GameRunning();
  if (running && !running_) {
    ++log_.GamesStarted;
    seen_ = {};  // a new game's nodes may lie where the last game's did
    StartFollowing();
  }
  if (!running && running_) {
    const bool won = GameState.Level == kLastLevel && GameState.FoodsThisLevel == kFoodsPerLevel;
    ++(won ? log_.GamesWon : log_.GamesLost);
  }
  running_ = running;
}

void Autopilot::OnWait(MachineLink& link, WaitReason reason)
{
  FollowGameEnds();
  if (!running_ || reason != WaitReason::Time || link.KeystrokesWaiting() != 0) return;
  const SnakeNode* tail = GameState.Snake;
  const Situation now{tail, tail->Row, tail->Col, GameState.SnakeLength, GameState.Food.Row, GameState.Food.Col};
  if (now != seen_) {
    seen_ = now;
    heading_ = Choose();
  }
  const std::uint8_t heading = heading_;
  if (heading == 0 || heading == GameState.Direction) return;
  link.PressKey(KeystrokeFor(ArrowFor(heading)));
  ++log_.KeysPressed;
}

}  // namespace tolvar
