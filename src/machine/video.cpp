#include "machine/video.h"

#include "machine/machine.h"

namespace tolvar {

void SetVideoMode(std::uint8_t mode)
{
  Machine& machine = CurrentMachine();
  switch (mode) {
    case kGraphicsMode:
      machine.Video.Mode = VideoMode::Graphics320x200;
      machine.Video.Memory.fill(0);
      break;
    case kTextMode: machine.Video.Mode = VideoMode::Text80x25; break;
    default:
      // The program sets no other mode; an unsupported mode leaves the
      // display as it was, as a BIOS without that mode does.
      break;
  }
}

std::uint8_t GetVideoMode() { return static_cast<std::uint8_t>(CurrentMachine().Video.Mode); }

std::uint8_t* ScreenMemory() { return CurrentMachine().Video.Memory.data(); }

}  // namespace tolvar
