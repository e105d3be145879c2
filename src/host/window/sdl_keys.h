// SDL's names for keys and modifiers, as the key translation's (keys/key_translation.h).
#pragma once

#include <SDL.h>

#include <optional>

#include "keys/key_translation.h"

namespace tolvar {

// The key at this place of the keyboard; none for keys the PC had not
// (and for the modifiers, which give no keystroke of their own).
std::optional<PhysicalKey> PhysicalKeyOfScancode(SDL_Scancode scancode);

// Left Alt only: right Alt is AltGr on most layouts.
KeyModifiers KeyModifiersOf(Uint16 sdlModifiers);

}  // namespace tolvar
