/*
 * Computes repeatable texture noise in whole numbers, keeping no state between calls. ValueNoise
 * hashes the four corners of a grid square and blends them, first along x, then along y;
 * FractalNoise averages several such layers by weight.
 */
#include "tolvar-data/art/noise.h"

#include "tolvar-data/art/integer_math.h"

namespace tolvar::art {

namespace {

// Rounds down for negative a too, given a positive b: -1 by 8 gives -1, where plain division gives
// 0 and a negative offset in the cell.
int FloorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// 0..256 for t in 0..256: 3t² − 2t³, scaled.
int SmoothStep256(int t) { return t * t * (768 - 2 * t) / 65536; }

int GridHeight(int gx, int gy, std::uint32_t seed) { return static_cast<int>(Hash3(gx, gy, seed) >> 24); }

}  // namespace

int ValueNoise(int x, int y, int cell, std::uint32_t seed)
{
  const int gx = FloorDiv(x, cell);
  const int gy = FloorDiv(y, cell);
  // With cell 4 and x 1 the fraction is 64 of 256, which the smoothstep turns into 40.
  const int tx = SmoothStep256((x - gx * cell) * 256 / cell);
  const int ty = SmoothStep256((y - gy * cell) * 256 / cell);
  const int a = GridHeight(gx, gy, seed);
  const int b = GridHeight(gx + 1, gy, seed);
  const int c = GridHeight(gx, gy + 1, seed);
  const int d = GridHeight(gx + 1, gy + 1, seed);
  const int top = a * 256 + (b - a) * tx;
  const int bottom = c * 256 + (d - c) * tx;
  return (top * 256 + (bottom - top) * ty) / 65536;
}

int FractalNoise(int x, int y, int cell, int octaves, std::uint32_t seed)
{
  int sum = 0;
  int weight = 256;
  int total = 0;
  // Layers stop once the cell falls below 2: cell 8 with 4 octaves gives 8, 4 and 2, weighing 256,
  // 128 and 64, and the sum is divided by 448.
  for (int i = 0; i < octaves && cell >= 2; ++i) {
    sum += ValueNoise(x, y, cell, seed + static_cast<std::uint32_t>(i) * 7919u) * weight;
    total += weight;
    weight /= 2;
    cell /= 2;
  }
  return total == 0 ? 0 : sum / total;
}

}  // namespace tolvar::art
