#include "tolvar-data/art/level_painting.h"

#include <cstdlib>

#include "tolvar-data/art/integer_math.h"

namespace tolvar::art {

namespace {

int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

VoronoiSample SampleVoronoi(int x, int y, int spacing, std::uint32_t seed)
{
  const int gx = FloorDiv(x, spacing);
  const int gy = FloorDiv(y, spacing);
  VoronoiSample best{0, 1 << 20, 1 << 20, 0, 0};
  for (int j = gy - 1; j <= gy + 1; ++j) {
    for (int i = gx - 1; i <= gx + 1; ++i) {
      const std::uint32_t h = Hash3(i, j, seed);
      const int px = i * spacing + static_cast<int>(h % static_cast<std::uint32_t>(spacing));
      const int py = j * spacing + static_cast<int>((h >> 8) % static_cast<std::uint32_t>(spacing));
      const int dx = x - px;
      const int dy = y - py;
      const int d = IntSqrt(dx * dx * 16 + dy * dy * 16);  // a quarter pixel's precision
      if (d < best.Nearest) {
        best.Second = best.Nearest;
        best = {h, d, best.Second, dx, dy};
      } else if (d < best.Second) {
        best.Second = d;
      }
    }
  }
  best.Nearest /= 4;
  best.Second /= 4;
  return best;
}

HexSample SampleHex(int x, int y, int radius)
{
  // Columns 1.5 r apart, rows √3 r apart (√3 ≈ 1.732), odd columns half a
  // row down; of the candidate centres the nearest wins.
  const int columnPitch = radius * 3 / 2;
  const int rowPitch = radius * 1732 / 1000;
  HexSample best{0, 0, 0, 0, 1 << 20};
  int bestDistance = 1 << 30;
  const int c0 = FloorDiv(x, columnPitch);
  for (int c = c0 - 1; c <= c0 + 1; ++c) {
    const int shift = (c & 1) != 0 ? rowPitch / 2 : 0;
    const int r0 = FloorDiv(y - shift, rowPitch);
    for (int r = r0 - 1; r <= r0 + 1; ++r) {
      const int cx = c * columnPitch;
      const int cy = r * rowPitch + shift;
      const int dx = x - cx;
      const int dy = y - cy;
      const int d = dx * dx + dy * dy;
      if (d < bestDistance) {
        bestDistance = d;
        best.Column = c;
        best.Row = r;
        best.DX = dx;
        best.DY = dy;
      }
    }
  }
  // Distance to the edges of a flat-topped hexagon: its apothem less the
  // largest projection on the three edge normals (0°, 60°, 120° from up).
  const int apothem = rowPitch / 2;
  const int ax = std::abs(best.DX);
  const int ay = std::abs(best.DY);
  const int p1 = ay;
  const int p2 = (ax * 866 + ay * 500) / 1000;
  int p = p1 > p2 ? p1 : p2;
  best.EdgeDistance = apothem - p;
  return best;
}

}  // namespace tolvar::art
