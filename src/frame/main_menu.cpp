#include "frame/main_menu.h"

#include "machine/keyboard.h"

namespace tolvar {

// Stand-in until the menu screens exist: waits for D or d.
void MainMenu()
{
  for (;;) {
    const std::uint8_t code = ReadKeyCode();
    if (code == 0) {
      ReadKeyCode();
    } else if (code == 'D' || code == 'd') {
      return;
    }
  }
}

}  // namespace tolvar
