// A level's palette and playfield background, read from the data file
// into GamePalette, the Sheet's playfield region and the screen's
// playfield. The colour registers are the caller's to fade.
#pragma once

#include <cstdint>

namespace tolvar {

void LoadLevel(std::int32_t levelNumber);

}  // namespace tolvar
