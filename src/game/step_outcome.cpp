#include "game/step_outcome.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "datafile/level_loading.h"
#include "datafile/resident.h"
#include "display/drawing.h"
#include "display/fades.h"
#include "display/sheet_regions.h"
#include "game/food.h"
#include "game/game_rules.h"
#include "game/game_screen.h"
#include "game/snake.h"

namespace tolvar {

namespace {

bool SameCell(const SnakeNode& node, const Cell& cell) { return node.Row == cell.Row && node.Col == cell.Col; }
bool SameCell(const SnakeNode& a, const SnakeNode& b) { return a.Row == b.Row && a.Col == b.Col; }

// The playfield fades out, the next level's background comes in under the
// black registers, the snake goes onto it, and it all fades in.
void RaiseLevel(GameStateRecord& state)
{
  ++state.Level;
  FadePalette(GamePalette, BlackPalette, kLevelFadeFirstRegister, kLastRegister);
  state.StepDelay = static_cast<std::uint16_t>(state.StepDelay - kStepDelayCutPerLevelMs);
  state.FoodsThisLevel = 0;
  DrawNumber(kLevelFieldAt.X, kLevelFieldAt.Y, state.Level, LevelDigits);
  LoadLevel(state.Level);
  DrawSnake(state);
  FadePalette(BlackPalette, GamePalette, kLevelFadeFirstRegister, kLastRegister);
}

// The new node takes the cell the tail just left, which still shows the
// body sprite drawn there before.
void EatFood(GameStateRecord& state)
{
  state.Snake = NewSnakeNode(state.OldTail.Row, state.OldTail.Col, state.Snake);
  state.Score = static_cast<std::uint16_t>(state.Score + kPointsPerFood);
  ++state.SnakeLength;
  DrawNumber(kScoreFieldAt.X, kScoreFieldAt.Y, state.Score, ScoreDigits);
  DrawNumber(kLengthFieldAt.X, kLengthFieldAt.Y, state.SnakeLength, LengthDigits);
  ++state.FoodsThisLevel;
  if (state.FoodsThisLevel == kFoodsPerLevel) {
    if (state.Level == kLastLevel) {
      state.GameEnded = 1;  // won; FoodsThisLevel stays at 15 to tell it
    } else {
      RaiseLevel(state);
    }
  }
  if (state.GameEnded == 0) PlaceFood(state.Food);
}

// A node's cell as one number, for comparing many at a time: its row and
// column bytes read together.
static_assert(offsetof(SnakeNode, Col) == offsetof(SnakeNode, Row) + 1);
std::uint16_t CellKey(const SnakeNode& node)
{
  std::uint16_t key = 0;
  std::memcpy(&key, reinterpret_cast<const unsigned char*>(&node) + offsetof(SnakeNode, Row), sizeof key);
  return key;
}

// Walks the list once: the neck and the head, and whether a node up to the
// neck lies on the head's cell. The cells are kept on the way and compared
// together once the head is known (a longer list than the board, which no
// game makes, is walked again for the rest).
struct HeadAndHit {
  SnakeNode* Neck;
  SnakeNode* Head;
  bool Hit;
};

HeadAndHit FindHeadAndHit(SnakeNode* tail)
{
  std::array<std::uint16_t, BoardRows * BoardColumns> cells;
  std::size_t kept = 0;
  SnakeNode* neck = tail;
  SnakeNode* node = tail->Next;
  cells[kept++] = CellKey(*tail);
  while (node->Next != nullptr && kept < cells.size()) {
    cells[kept++] = CellKey(*node);
    neck = node;
    node = node->Next;
  }
  const SnakeNode* rest = node;  // the first node not kept
  while (node->Next != nullptr) {
    neck = node;
    node = node->Next;
  }
  SnakeNode* head = node;
  const std::uint16_t key = CellKey(*head);
  bool hit = std::find(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(kept), key) !=
             cells.begin() + static_cast<std::ptrdiff_t>(kept);
  for (; !hit && rest != head; rest = rest->Next) hit = SameCell(*rest, *head);
  return {neck, head, hit};
}

}  // namespace

void ResolveStep(GameStateRecord& state)
{
  // Every hit counts; the neck is compared too, the head never with itself.
  // Eating adds a node at the tail and moves none, so the nodes compared
  // before it are all compared after it but that new one.
  const HeadAndHit found = FindHeadAndHit(state.Snake);
  SnakeNode* neck = found.Neck;
  const SnakeNode& head = *found.Head;
  bool hit = found.Hit;

  DrawHead(head.Row, head.Col, state.Direction);
  RestoreCell(neck->Row, neck->Col);
  DrawBodySegment(neck->Row, neck->Col);

  const bool eaten = SameCell(head, state.Food);
  if (eaten) {
    EatFood(state);
    hit = hit || SameCell(*state.Snake, head);
  }
  if (hit) state.GameEnded = 1;

  if (!eaten) RestoreCell(state.OldTail.Row, state.OldTail.Col);

  // Our choice: the head stays in sight where the steps above cover it (edge stop, the tail's old cell).
  if (SameCell(head, *neck) || (!eaten && SameCell(head, state.OldTail))) DrawHead(head.Row, head.Col, state.Direction);
}

}  // namespace tolvar
