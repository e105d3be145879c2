// The outcome of one step, once the snake's cells have moved: the screen
// brought up to date, eating and growth, the rise of the level, the win,
// and the head running into the body.
#pragma once

#include "game/game_state.h"

namespace tolvar {

// Called once a step, after the body moved and the head moved (or, at the
// board's edge, stayed with GameEnded set). Reads no input.
void ResolveStep(GameStateRecord& state);

}  // namespace tolvar
