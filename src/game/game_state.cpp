#include "game/game_state.h"

namespace tolvar {

constinit GameStateRecord GameState{};

}  // namespace tolvar
