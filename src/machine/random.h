// The pseudo-random generator: PCG32 (a 64-bit linear congruential state
// with a permuted 32-bit output), so that a seed draws the same numbers on
// every platform and compiler. Bounded draws reject the few values that
// would favour small results, so every result is equally likely.
#pragma once

#include <cstdint>

namespace tolvar {

struct RandomState {
  std::uint64_t State = 0;
  std::uint64_t Increment = 1;
};

void SeedRandom(RandomState& random, std::uint64_t seed);
std::uint32_t NextRandom(RandomState& random);
std::uint32_t RandomBelow(RandomState& random, std::uint32_t n);

// Seeds from the time of day (hours, minutes, seconds, hundredths), or from
// the machine's fixed seed when it was given one.
void SeedRandomFromClock();
// An integer from 0 to n − 1, each equally likely; n at least 1.
std::uint16_t RandomBelow(std::uint16_t n);

}  // namespace tolvar
