#include "game/play_game.h"

#include <algorithm>

#include "datafile/board_geometry.h"
#include "datafile/level_loading.h"
#include "datafile/resident.h"
#include "display/drawing.h"
#include "display/fades.h"
#include "display/sheet_regions.h"
#include "game/food.h"
#include "game/game_rules.h"
#include "game/game_screen.h"
#include "game/snake.h"
#include "game/step_outcome.h"
#include "machine/console.h"
#include "machine/delay.h"
#include "machine/keyboard.h"
#include "machine/keystroke.h"
#include "machine/video.h"
#include "scores/best_scores.h"
#include "timing/tick_timer.h"

namespace tolvar {

namespace {

void ShowSheetBox(const ScreenPoint& at, const SheetRect& box)
{
  CopySheetRect(at.X, at.Y, box.X1, box.Y1, box.X2, box.Y2, 0);
}

bool IsPauseKey(std::uint8_t code) { return code == kPauseKeyLower || code == kPauseKeyUpper; }

// Until p or P; every other key, an extended one with its scan code, is
// dropped, so the Down arrow's scan code 80 (a 'P') does not end it.
void Pause()
{
  const std::uint16_t width = RectWidth(PauseBox);
  const std::uint16_t height = RectHeight(PauseBox);
  std::uint8_t* under = nullptr;
  SaveRect(under, kPauseBoxAt.X, kPauseBoxAt.Y, width, height);
  ShowSheetBox(kPauseBoxAt, PauseBox);
  std::uint8_t code = 0;
  do {
    code = ReadKeyCode();
    if (code == kExtendedKeyCode) ReadKeyCode();
  } while (!IsPauseKey(code));
  RestoreRect(under, kPauseBoxAt.X, kPauseBoxAt.Y, width, height);
}

// At most one key a step; the rest wait for the steps that follow.
void TakeKey()
{
  if (!KeyWaiting()) return;
  const std::uint8_t code = ReadKeyCode();
  if (code == kExtendedKeyCode) {
    switch (ReadKeyCode()) {
      case kScanUp: GameState.Direction = kDirectionUp; break;
      case kScanLeft: GameState.Direction = kDirectionLeft; break;
      case kScanDown: GameState.Direction = kDirectionDown; break;
      case kScanRight: GameState.Direction = kDirectionRight; break;
      default: break;
    }
  } else if (IsPauseKey(code)) {
    Pause();
  }
}

// Every node but the head takes its successor's cell; the head stays, so
// the neck shares its cell until MoveHead.
SnakeNode& MoveBody()
{
  SnakeNode* node = GameState.Snake;
  GameState.OldTail = {node->Row, node->Col};
  for (; node->Next != nullptr; node = node->Next) {
    node->Row = node->Next->Row;
    node->Col = node->Next->Col;
  }
  return *node;
}

// No wrap-around: a move off the board ends the game with the head kept.
void MoveHead(SnakeNode& head)
{
  switch (GameState.Direction) {
    case kDirectionUp:
      if (head.Row > 1)
        --head.Row;
      else
        GameState.GameEnded = 1;
      break;
    case kDirectionLeft:
      if (head.Col > 1)
        --head.Col;
      else
        GameState.GameEnded = 1;
      break;
    case kDirectionDown:
      if (head.Row < BoardRows)
        ++head.Row;
      else
        GameState.GameEnded = 1;
      break;
    case kDirectionRight:
      if (head.Col < BoardColumns)
        ++head.Col;
      else
        GameState.GameEnded = 1;
      break;
    default: break;
  }
}

void PlayStep()
{
  TickCount = 0;
  TakeKey();
  MoveHead(MoveBody());
  ResolveStep(GameState);
  while (TickCount < kTicksPerStep) WaitForInterrupt();
  DelayMs(GameState.StepDelay);
}

void StartGame()
{
  NewGame();
  std::copy(GameScreen->begin(), GameScreen->end(), ScreenMemory());
  LoadLevel(GameState.Level);
  FadePalette(BlackPalette, GamePalette, kFirstRegister, kLastRegister);
  PlaceFood(GameState.Food);
  DrawSnake(GameState);
}

void ShowEndBox()
{
  if (GameState.Level == kLastLevel && GameState.FoodsThisLevel == kFoodsPerLevel) {
    ShowSheetBox(kWinBoxAt, WinBox);
  } else {
    ShowSheetBox(kGameOverBoxAt, GameOverBox);
  }
}

}  // namespace

void PlayGame()
{
  StartGame();
  try {
    while (GameState.GameEnded == 0) PlayStep();
    ShowEndBox();
    // The code is not used; an extended key's scan code stays pending for
    // whoever empties the keyboard next.
    ReadKeyCode();
  } catch (const QuitRequested&) {
    // A game that is over keeps its score when the run ends before the
    // name could be asked; one broken off is given up.
    if (GameState.GameEnded != 0) KeepBestScoreAtQuit();
    throw;
  }
  if (!EnterBestScore()) FadePalette(GamePalette, BlackPalette, kFirstRegister, kLastRegister);
}

}  // namespace tolvar
