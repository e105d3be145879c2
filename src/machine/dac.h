// The VGA's colour registers (the DAC).
//
//   0x3C8  write: register index; resets the red/green/blue sequence
//   0x3C9  write: red, then green, then blue of that register; after blue
//          the index moves on to the next register (255 wraps to 0)
//
// Each value keeps its low six bits, as the DAC does.
#pragma once

#include <cstdint>

#include "machine/palette.h"

namespace tolvar {

inline constexpr std::uint16_t kDacWriteIndexPort = 0x3C8;
inline constexpr std::uint16_t kDacDataPort = 0x3C9;
inline constexpr std::uint8_t kDacValueMask = 0x3F;

struct DacState {
  Palette Registers{};
  std::uint8_t WriteIndex = 0;
  std::uint8_t Component = 0;  // 0 red, 1 green, 2 blue
};

// Inline: a fade writes these 769 times a frame.
inline void DacWriteIndexPort(DacState& dac, std::uint8_t value)
{
  dac.WriteIndex = value;
  dac.Component = 0;
}

inline void DacDataPort(DacState& dac, std::uint8_t value)
{
  dac.Registers[3 * dac.WriteIndex + dac.Component] = value & kDacValueMask;
  if (++dac.Component == 3) {
    dac.Component = 0;
    ++dac.WriteIndex;  // wraps at 256
  }
}

// One register through the ports: index, then red, green, blue.
void SetDacEntry(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue);
// Registers first..last, each through the ports as SetDacEntry writes it,
// from `values` (register r at 3r): a fade's frame in one call, its 4 × n
// writes one by one only while port writes are recorded. first > last
// writes nothing.
void SetDacRange(const Palette& values, std::uint8_t first, std::uint8_t last);
// All 256 registers in rising order, each with its own index write.
void SetPalette(Palette pal);

}  // namespace tolvar
