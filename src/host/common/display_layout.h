// Where the 320 × 200 picture goes in a window: at 4:3, as a VGA monitor
// showed mode 13h (each pixel 1.2 times as tall as wide), as large as the
// window allows, centred, with black bars on the other sides.
//
// To stay crisp at any size the picture is first enlarged by whole
// multiples with nearest sampling, to the smallest size at least as large
// as its place, and only that is scaled (smoothly) into the place, so
// every pixel keeps a sharp edge at most one screen pixel wide.
#pragma once

namespace tolvar {

inline constexpr int kDisplayAspectWidth = 4;
inline constexpr int kDisplayAspectHeight = 3;

struct DisplayLayout {
  int X = 0;  // the picture's place in the output, in output pixels
  int Y = 0;
  int Width = 0;
  int Height = 0;
  int ScaleX = 1;  // the whole multiples of the first enlargement
  int ScaleY = 1;
};

DisplayLayout LayoutForOutput(int outputWidth, int outputHeight);

}  // namespace tolvar
