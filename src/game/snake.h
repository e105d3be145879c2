// The snake as a whole: a new game's snake, freeing it, drawing it, and the
// test whether a cell is taken by it.
#pragma once

#include <cstdint>

#include "game/game_state.h"

namespace tolvar {

// Gives back every node, tail first, and leaves the list start null.
void FreeSnake(SnakeNode*& list);

}  // namespace tolvar
