// The picture screens read from the data file each time they are shown:
// the information screen here, the best-score screens through the same two
// operations.
#pragma once

#include <cstdint>

#include "machine/palette.h"

namespace tolvar {

// Reads the picture record at Offset (its palette into Pal, its picture
// straight into screen memory) and fades it in. Expects the colour
// registers black.
void ShowPicture(std::uint32_t offset, Palette& pal);
// One keystroke, taken whole, then the picture fades out to black; it
// stays in screen memory, unseen.
void AwaitKeyAndFadeOut(Palette pal);
void ShowInformation();

}  // namespace tolvar
