#include "game/step_outcome.h"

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

}  // namespace

void ResolveStep(GameStateRecord& state)
{
  SnakeNode* neck = state.Snake;
  while (neck->Next->Next != nullptr) neck = neck->Next;
  const SnakeNode& head = *neck->Next;

  DrawHead(head.Row, head.Col, state.Direction);
  RestoreCell(neck->Row, neck->Col);
  DrawBodySegment(neck->Row, neck->Col);

  const bool eaten = SameCell(head, state.Food);
  if (eaten) EatFood(state);

  // Every hit counts; the neck is compared too, the head never with itself.
  for (const SnakeNode* node = state.Snake; node != &head; node = node->Next) {
    if (SameCell(*node, head)) state.GameEnded = 1;
  }

  if (!eaten) RestoreCell(state.OldTail.Row, state.OldTail.Col);

  // Our choice: the head stays in sight where the steps above cover it (edge stop, the tail's old cell).
  if (SameCell(head, *neck) || (!eaten && SameCell(head, state.OldTail))) DrawHead(head.Row, head.Col, state.Direction);
}

}  // namespace tolvar
