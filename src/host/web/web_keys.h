// The browser's names of keys (KeyboardEvent.code) as the PC's keys, and
// the page's modifier bits as KeyModifiers.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "keys/key_translation.h"

namespace tolvar {

// The key with this code on a US keyboard; none for modifiers and keys
// the PC had not.
std::optional<PhysicalKey> PhysicalKeyOfCode(std::string_view code);

// A small number for each code that PhysicalKeyOfCode knows (1 up), to
// tell a held key's release; 0 for the others.
int KeyIdOfCode(std::string_view code);

KeyModifiers KeyModifiersOfPage(std::int32_t modifiers);

}  // namespace tolvar
