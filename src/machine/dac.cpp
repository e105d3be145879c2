#include "machine/dac.h"

#include <algorithm>

#include "machine/ports.h"

namespace tolvar {

void SetDacEntry(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
  PortOut(kDacWriteIndexPort, index);
  PortOut(kDacDataPort, red);
  PortOut(kDacDataPort, green);
  PortOut(kDacDataPort, blue);
}

void SetDacRange(const Palette& values, std::uint8_t first, std::uint8_t last)
{
  Machine& machine = CurrentMachine();
  if (machine.Ports.Recording) {
    for (int r = first; r <= last; ++r) {
      SetDacEntry(static_cast<std::uint8_t>(r), values[3 * r], values[3 * r + 1], values[3 * r + 2]);
    }
    return;
  }
  if (first > last) return;
  DacState& dac = machine.Dac;
  // All masked, in a loop the compiler does many bytes at a time; the range
  // goes in.
  Palette masked;
  for (std::size_t i = 0; i < masked.size(); ++i) masked[i] = values[i] & kDacValueMask;
  std::copy(masked.begin() + 3 * first, masked.begin() + 3 * (last + 1), dac.Registers.begin() + 3 * first);
  // Where the last register's blue leaves the sequence.
  dac.WriteIndex = static_cast<std::uint8_t>(last + 1);
  dac.Component = 0;
}

void SetPalette(Palette pal)
{
  for (int r = 0; r < kColourRegisters; ++r) {
    SetDacEntry(static_cast<std::uint8_t>(r), pal[3 * r], pal[3 * r + 1], pal[3 * r + 2]);
  }
}

}  // namespace tolvar
