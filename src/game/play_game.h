// One game from its start to its end.
#pragma once

namespace tolvar {

// Called by the menu with the colour registers black; returns with them
// black again.
void PlayGame();

}  // namespace tolvar
