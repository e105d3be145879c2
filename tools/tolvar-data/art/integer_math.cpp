/*
 * Works out roots, sines, hashes and scattered values with integer operations alone; only Scatter
 * keeps state, so its values depend on how many were drawn before.
 */
#include "tolvar-data/art/integer_math.h"

namespace tolvar::art {

int IntSqrt(int n)
{
  if (n <= 0) return 0;
  int r = 0;
  int bit = 1 << 30;
  while (bit > n) bit >>= 2;
  // Finds one binary digit of the root per round, from the top: n = 10 starts at bit 4, r goes 0,
  // 4, 3, and 3 is returned.
  while (bit != 0) {
    if (n >= r + bit) {
      n -= r + bit;
      r = (r >> 1) + bit;
    } else {
      r >>= 1;
    }
    bit >>= 2;
  }
  return r;
}

int Sine1024(int degrees)
{
  int d = degrees % 360;
  // The remainder keeps the sign of `degrees`: −90 becomes 270, which the next lines fold to minus
  // the sine of 90, −1024.
  if (d < 0) d += 360;
  const int sign = d < 180 ? 1 : -1;
  if (d >= 180) d -= 180;
  // sin x ≈ 4x(180 − x) / (40500 − x(180 − x)) for x in degrees, 0..180.
  const int p = d * (180 - d);
  return sign * (4 * p * 1024 / (40500 - p));
}

std::uint32_t Hash3(std::int32_t x, std::int32_t y, std::uint32_t seed)
{
  std::uint32_t h = seed * 0x9E3779B1u;
  h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
  h ^= h >> 16;
  h *= 0x7FEB352Du;
  h ^= h >> 15;
  h *= 0x846CA68Bu;
  h ^= h >> 16;
  return h;
}

std::uint32_t Scatter::Next()
{
  // Zero would stay zero through these shifts, which is why the constructor replaces a zero seed.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return state_;
}

}  // namespace tolvar::art
