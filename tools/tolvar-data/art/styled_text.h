// Lettering with effects for titles and menu items: enlarged with smooth
// diagonals, a face graded from top to bottom, an outline, a light top edge
// and a drop shadow.
#pragma once

#include <string_view>

#include "tolvar-data/art/canvas.h"

namespace tolvar::art {

struct TextEffect {
  int Scale = 1;         // 1, 2, 3, 4 or 6
  int FaceFirst = 0;     // the face's colours: registers FaceFirst ..
  int FaceCount = 1;     // .. FaceFirst + FaceCount − 1, top to bottom
  int Highlight = -1;    // register of the face's top edge, or −1
  int Outline = -1;      // register of a one-pixel outline, or −1
  int Shadow = -1;       // register of the drop shadow, or −1
  int ShadowOffset = 2;  // pixels right and down
};

// Width in pixels of `text` drawn with `effect` (the face only).
int StyledTextWidth(std::string_view text, const TextEffect& effect);
// The top of the capitals' face at y.
void DrawStyledText(Canvas& canvas, int x, int y, std::string_view text, const TextEffect& effect);
void DrawStyledTextCentred(Canvas& canvas, int centreX, int y, std::string_view text, const TextEffect& effect);

}  // namespace tolvar::art
