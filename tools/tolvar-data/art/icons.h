// Small pictures beside the lines of the information screen, in the
// screen palette. Each is drawn with its top-left at (x, y) and fits in
// 28 × 20 pixels.
#pragma once

#include "tolvar-data/art/canvas.h"

namespace tolvar::art::icon {

void ArrowKeys(Canvas& canvas, int x, int y);
void PauseKey(Canvas& canvas, int x, int y);
void Apple(Canvas& canvas, int x, int y);
void LevelBadge(Canvas& canvas, int x, int y);
void Warning(Canvas& canvas, int x, int y);
void Trophy(Canvas& canvas, int x, int y);

}  // namespace tolvar::art::icon
