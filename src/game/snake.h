// The snake as a whole: a new game's snake, freeing it, drawing it, and the
// test whether a cell is taken by it.
#pragma once

#include <cstdint>

#include "game/game_state.h"

namespace tolvar {

// Frees the last game's snake, builds the starting snake and resets the
// counters. Draws nothing; Food is left for PlaceFood.
void NewGame();

// Gives back every node, tail first, and leaves the list start null.
void FreeSnake(SnakeNode*& list);

// Body segments from the tail on, then the head with state's Direction,
// over whatever the screen shows.
void DrawSnake(const GameStateRecord& state);

// True when a node from first to the head lies on (row, col).
bool IsOnSnake(const SnakeNode* first, std::uint8_t row, std::uint8_t col);

// A new node of its own heap block.
SnakeNode* NewSnakeNode(std::uint8_t row, std::uint8_t col, SnakeNode* next);

}  // namespace tolvar
