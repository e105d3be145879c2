// A keystroke named in text, as tolvar-run's scripts (`key NAME`) and the
// settings file's gamepad lines (`gamepad-a = NAME`) name one: a single
// character (UTF-8, its code page 437 code with its key's scan code), a
// key's name (Enter, Backspace, Up, F1, CtrlBreak, ...), code:N (a
// character code with its key's scan code) or scan:N (a key without a
// character), N from 1 to 255.
#pragma once

#include <string_view>

#include "machine/keystroke.h"

namespace tolvar {

// The keystroke `argument` names, or false.
bool ParseKeyArgument(std::string_view argument, Keystroke& key);

}  // namespace tolvar
