// The snake's list node, a board cell and the global record of one game.
#pragma once

#include <cstdint>

#include "datafile/board_geometry.h"
#include "datafile/records.h"

namespace tolvar {

// Heading codes; the same code selects the head sprite.
inline constexpr std::uint8_t kDirectionUp = 1;
inline constexpr std::uint8_t kDirectionRight = 2;
inline constexpr std::uint8_t kDirectionDown = 3;
inline constexpr std::uint8_t kDirectionLeft = 4;

// One segment of the snake, a heap block of its own. The list runs from the
// tail (the list start) to the head (the node whose Next is null).
struct SnakeNode {
  std::uint8_t Row;
  std::uint8_t Col;
  SnakeNode* Next;
};

struct Cell {
  std::uint8_t Row = 0;
  std::uint8_t Col = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct GameStateRecord {
  SnakeNode* Snake = nullptr;  // the tail; null before the first game
  std::uint8_t Direction = 0;  // heading of the next move
  Cell OldTail;                // the tail's cell before the latest move
  Cell Food;
  std::uint8_t GameEnded = 0;  // wall, self-collision or the last food
  std::uint8_t FoodsThisLevel = 0;
  BestScoreTable BestScores{};
  std::uint16_t Score = 0;        // 10 a food, 0..2250
  std::uint16_t SnakeLength = 0;  // number of nodes, 4..229
  std::uint16_t Level = 0;        // 1..15
  std::uint16_t StepDelay = 0;    // ms after every step: 125 less 7 a level
};

extern GameStateRecord GameState;
// The record as a freshly loaded program finds it: zero.
void ClearGameState();

}  // namespace tolvar
