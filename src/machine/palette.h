// A full set of colour registers: 256 × (red, green, blue), register n at
// bytes 3n..3n + 2, each value 0..63 as the VGA's DAC takes it. This is also
// the palette record of the data file.
#pragma once

#include <array>
#include <cstdint>

namespace tolvar {

inline constexpr int kColourRegisters = 256;
inline constexpr int kPaletteBytes = 3 * kColourRegisters;

using Palette = std::array<std::uint8_t, kPaletteBytes>;

inline constexpr Palette BlackPalette{};

// A 6-bit DAC value widened to 8 bits for a modern display.
constexpr std::uint8_t WidenDacValue(std::uint8_t v) { return static_cast<std::uint8_t>((v << 2) | (v >> 4)); }

}  // namespace tolvar
