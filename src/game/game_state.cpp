/*
 * Holds the one global game record and resets it to its defaults.
 */
#include "game/game_state.h"

namespace tolvar {

constinit GameStateRecord GameState{};

void ClearGameState() { GameState = {}; }

}  // namespace tolvar
