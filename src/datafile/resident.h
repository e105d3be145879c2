// The parts of the data file that stay in memory while the program runs.
// Start-up fills them; the three pictures live in heap blocks that the
// program frame takes at start-up and gives back at shutdown.
#pragma once

#include "datafile/records.h"
#include "machine/palette.h"

namespace tolvar {

extern Palette MenuPalette;
// The current level's palette; every LoadLevel replaces it.
extern Palette GamePalette;
extern FontData Font;

extern Picture* MenuPicture;
extern Picture* GameScreen;
// The current level's playfield background at its top-left, plus the
// digit images and the pause, game-over and win boxes.
extern Picture* Sheet;

// Everything above as a freshly loaded program finds it: zero.
void ClearResidentData();

}  // namespace tolvar
