/*
 * Draws shapes as colour register numbers: discs, bevels and frames are built from clipped
 * rectangles, while lines go pixel by pixel through Set.
 */
#include "tolvar-data/art/canvas.h"

#include <algorithm>
#include <cstdlib>

#include "tolvar-data/art/integer_math.h"

namespace tolvar::art {

Canvas::Canvas(int width, int height, std::uint8_t fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill)
{
}

void Canvas::FillRect(int x1, int y1, int x2, int y2, std::uint8_t colour)
{
  for (int y = std::max(y1, 0); y <= std::min(y2, height_ - 1); ++y) {
    for (int x = std::max(x1, 0); x <= std::min(x2, width_ - 1); ++x) pixels_[Index(x, y)] = colour;
  }
}

void Canvas::FrameRect(int x1, int y1, int x2, int y2, std::uint8_t colour) { Bevel(x1, y1, x2, y2, colour, colour); }

void Canvas::Bevel(int x1, int y1, int x2, int y2, std::uint8_t light, std::uint8_t dark)
{
  // Dark goes first and light stops one pixel short, so the top right and bottom left corners are
  // dark.
  FillRect(x1, y2, x2, y2, dark);
  FillRect(x2, y1, x2, y2, dark);
  FillRect(x1, y1, x2 - 1, y1, light);
  FillRect(x1, y1, x1, y2 - 1, light);
}

void Canvas::Line(int x1, int y1, int x2, int y2, std::uint8_t colour)
{
  const int dx = std::abs(x2 - x1);
  const int dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  // Bresenham's method: one turn may step in x, in y or in both. From (0,0) to (2,1) it sets
  // (0,0), (1,1), (2,1).
  int error = dx + dy;
  for (;;) {
    Set(x1, y1, colour);
    if (x1 == x2 && y1 == y2) return;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

void Canvas::FillCircle(int cx, int cy, int radius, std::uint8_t colour)
{
  for (int dy = -radius; dy <= radius; ++dy) {
    // Half the row's width, by Pythagoras: radius 5 at dy 3 gives 4, a row of 9 pixels.
    const int half = IntSqrt(radius * radius - dy * dy);
    FillRect(cx - half, cy + dy, cx + half, cy + dy, colour);
  }
}

int BayerThreshold(int x, int y)
{
  static constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  // The mask repeats the table every four pixels: (5, 2) reads row 2, column 1, which is 11.
  return kBayer[y & 3][x & 3];
}

}  // namespace tolvar::art
