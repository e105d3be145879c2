#include "display/fades.h"

#include "machine/dac.h"
#include "machine/ports.h"
#include "machine/retrace.h"

namespace tolvar {

void WaitRetrace()
{
  while ((PortIn(kInputStatusPort) & kVerticalRetraceBit) != 0) {}
  while ((PortIn(kInputStatusPort) & kVerticalRetraceBit) == 0) {}
}

void FadePalette(const Palette& source, const Palette& target, std::uint8_t first, std::uint8_t last)
{
  // Both are copied before the first frame: the fade never writes, nor
  // rereads, the caller's palettes.
  Palette current = source;
  const Palette goal = target;
  for (int frame = 0; frame < kFadeFrames; ++frame) {
    WaitRetrace();
    // An int counter, so a range that ends at 255 stops there.
    for (int r = first; r <= last; ++r) {
      for (int c = 0; c < 3; ++c) {
        std::uint8_t& value = current[3 * r + c];
        if (value < goal[3 * r + c]) {
          ++value;
        } else if (value > goal[3 * r + c]) {
          --value;
        }
      }
      PortOut(kDacWriteIndexPort, static_cast<std::uint8_t>(r));
      PortOut(kDacDataPort, current[3 * r]);
      PortOut(kDacDataPort, current[3 * r + 1]);
      PortOut(kDacDataPort, current[3 * r + 2]);
    }
  }
}

}  // namespace tolvar
