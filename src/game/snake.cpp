/*
 * Builds, frees, draws and searches the snake as a linked list from tail to head. New nodes go in
 * front, so GameState.Snake is the node made last, the tail.
 */
#include "game/snake.h"

#include "display/drawing.h"
#include "game/game_rules.h"
#include "machine/heap.h"

namespace tolvar {

SnakeNode* NewSnakeNode(std::uint8_t row, std::uint8_t col, SnakeNode* next)
{
  auto* node = static_cast<SnakeNode*>(AllocBlock(sizeof(SnakeNode)));
  node->Row = row;
  node->Col = col;
  node->Next = next;
  return node;
}

void NewGame()
{
  FreeSnake(GameState.Snake);
  // The head first; each further node goes in front of it, towards the tail.
  GameState.Snake = NewSnakeNode(kStartRow, kStartHeadCol, nullptr);
  GameState.Direction = kStartDirection;
  // i runs from 1 to 3, which puts nodes in columns 28, 29 and 30 behind the head at 27.
  for (std::uint16_t i = 1; i < kStartLength; ++i) {
    GameState.Snake = NewSnakeNode(kStartRow, static_cast<std::uint8_t>(kStartHeadCol + i), GameState.Snake);
  }
  GameState.GameEnded = 0;
  GameState.FoodsThisLevel = 0;
  GameState.Score = 0;
  GameState.Level = kFirstLevel;
  GameState.SnakeLength = kStartLength;
  GameState.StepDelay = kFirstStepDelayMs;
}

void FreeSnake(SnakeNode*& list)
{
  while (list != nullptr) {
    SnakeNode* node = list;
    // The link is read before the block is given back, since the node may not be touched
    // afterwards.
    list = node->Next;
    FreeBlock(node, sizeof(SnakeNode));
  }
}

void DrawSnake(const GameStateRecord& state)
{
  const SnakeNode* node = state.Snake;
  if (node == nullptr) return;
  // Stops at the node without a successor: that is the head, and it gets its own sprite.
  for (; node->Next != nullptr; node = node->Next) DrawBodySegment(node->Row, node->Col);
  DrawHead(node->Row, node->Col, state.Direction);
}

bool IsOnSnake(const SnakeNode* first, std::uint8_t row, std::uint8_t col)
{
  for (const SnakeNode* node = first; node != nullptr; node = node->Next) {
    if (node->Row == row && node->Col == col) return true;
  }
  return false;
}

}  // namespace tolvar
