/*
 * Draws reproducible pseudo-random numbers: NextRandom steps the state, and RandomBelow narrows
 * its result to a range. A RandomState must be seeded first, and the short forms use the current
 * machine's own state.
 */
#include "machine/random.h"

#include "machine/bios_clock.h"
#include "machine/machine.h"

namespace tolvar {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
// The generator's stream: one fixed sequence selector for every run.
constexpr std::uint64_t kStream = 54;
}  // namespace

void SeedRandom(RandomState& random, std::uint64_t seed)
{
  random.State = 0;
  // Shifting and setting the low bit makes the increment odd (54 gives 109), which the generator
  // needs for its full period.
  random.Increment = (kStream << 1u) | 1u;
  NextRandom(random);
  random.State += seed;
  NextRandom(random);
}

std::uint32_t NextRandom(RandomState& random)
{
  const std::uint64_t old = random.State;
  random.State = old * kMultiplier + random.Increment;
  const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  const auto rotation = static_cast<std::uint32_t>(old >> 59u);
  // The mask matters when rotation is 0: a shift by 32 would be undefined.
  return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

std::uint32_t RandomBelow(RandomState& random, std::uint32_t n)
{
  // 2^32 mod n values at the bottom would make the low results likelier.
  const std::uint32_t threshold = (0u - n) % n;
  // For n = 10 the threshold is 6: draws 0 to 5 are thrown away, leaving a count divisible by 10.
  for (;;) {
    const std::uint32_t r = NextRandom(random);
    if (r >= threshold) return r % n;
  }
}

void SeedRandomFromClock()
{
  Machine& machine = CurrentMachine();
  std::uint64_t seed = 0;
  if (machine.Config().Seed) {
    seed = *machine.Config().Seed;
  } else {
    const TimeOfDay now = GetTimeOfDay();
    seed = ((std::uint64_t{now.Hours} * 60 + now.Minutes) * 60 + now.Seconds) * 100 + now.Hundredths;
  }
  SeedRandom(machine.Random, seed);
}

std::uint16_t RandomBelow(std::uint16_t n)
{
  return static_cast<std::uint16_t>(RandomBelow(CurrentMachine().Random, std::uint32_t{n}));
}

}  // namespace tolvar
