#include "machine/dac.h"

#include "machine/ports.h"

namespace tolvar {

void SetDacEntry(std::uint8_t index, std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
  PortOut(kDacWriteIndexPort, index);
  PortOut(kDacDataPort, red);
  PortOut(kDacDataPort, green);
  PortOut(kDacDataPort, blue);
}

void SetPalette(Palette pal)
{
  for (int r = 0; r < kColourRegisters; ++r) {
    SetDacEntry(static_cast<std::uint8_t>(r), pal[3 * r], pal[3 * r + 1], pal[3 * r + 2]);
  }
}

}  // namespace tolvar
