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
    // Each channel one unit towards the goal. All of them, in a loop the
    // compiler does many bytes at a time: only the range goes out.
    for (std::size_t i = 0; i < current.size(); ++i) {
      const std::uint8_t value = current[i];
      current[i] = static_cast<std::uint8_t>(value + (value < goal[i]) - (value > goal[i]));
    }
    // Every register of the range as index, red, green, blue.
    SetDacRange(current, first, last);
  }
}

}  // namespace tolvar
