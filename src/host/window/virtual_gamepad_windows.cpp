// On Windows no test plugs in virtual controllers (the window's tests that
// do run on Linux, under Xvfb): the variable is not read.
#include "host/window/virtual_gamepad.h"

namespace tolvar {

VirtualGamepads::~VirtualGamepads() { Stop(); }

void VirtualGamepads::Start() {}

void VirtualGamepads::Stop() {}

void VirtualGamepads::Feed(const WindowGamepads& /*gamepads*/) {}

}  // namespace tolvar
