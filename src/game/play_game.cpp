#include "game/play_game.h"

namespace tolvar {

// Stand-in until the game exists: the menu has faded to black and the
// registers stay black.
void PlayGame() {}

}  // namespace tolvar
