// Smooth integer noise for textures: random heights on a grid, blended with
// a smoothstep, summed over octaves. Every value lies in 0..255.
#pragma once

#include <cstdint>

namespace tolvar::art {

// Heights on a grid of `cell` pixels (at least 2).
int ValueNoise(int x, int y, int cell, std::uint32_t seed);
// `octaves` layers, each of half the cell and half the weight of the last.
int FractalNoise(int x, int y, int cell, int octaves, std::uint32_t seed);

}  // namespace tolvar::art
