// Integer arithmetic for drawing, so that the artwork comes out the same
// bytes on every machine: roots, a sine table and a hash for noise.
#pragma once

#include <cstdint>

namespace tolvar::art {

// The largest r with r × r <= n; 0 for n <= 0.
int IntSqrt(int n);

// sin of `degrees` (any integer) times 1024, from Bhaskara's approximation.
int Sine1024(int degrees);
inline int Cosine1024(int degrees) { return Sine1024(degrees + 90); }

// A well-mixed 32-bit hash of a position and a seed.
std::uint32_t Hash3(std::int32_t x, std::int32_t y, std::uint32_t seed);

// A small deterministic generator (xorshift32) for scattering things.
class Scatter {
 public:
  explicit Scatter(std::uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}
  std::uint32_t Next();
  // 0 .. bound − 1; bound at least 1.
  int Below(int bound) { return static_cast<int>(Next() % static_cast<std::uint32_t>(bound)); }

 private:
  std::uint32_t state_;
};

// Clamps to lo..hi.
constexpr int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace tolvar::art
