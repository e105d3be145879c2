// Shapes as masks (1 inside, 0 outside) and their enlargement with smooth
// diagonals (the Scale2x and Scale3x rules), for lettering drawn large.
#pragma once

#include "tolvar-data/art/canvas.h"

namespace tolvar::art {

Canvas Scale2x(const Canvas& mask);
Canvas Scale3x(const Canvas& mask);
// Scales by 1, 2, 3, 4 or 6 through the two rules above.
Canvas ScaleSmooth(const Canvas& mask, int factor);
// Every pixel within one pixel (eight neighbours) of the mask.
Canvas Dilate(const Canvas& mask);

}  // namespace tolvar::art
