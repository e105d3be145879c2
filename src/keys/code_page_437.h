// Code page 437, the character set of the PC's text mode and of the font:
// Unicode to and from its codes, and UTF-8 decoding for typed text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/character_codes.h"

namespace tolvar {

// The code of a printable character (32 to 255), if code page 437 has one.
std::optional<std::uint8_t> Cp437FromUnicode(char32_t character);
// The Unicode character that code page 437 shows for a code of 32 to 255.
char32_t UnicodeFromCp437(std::uint8_t code);

// Decodes UTF-8; false on a malformed sequence.
bool DecodeUtf8(std::string_view text, std::vector<char32_t>& characters);
std::string EncodeUtf8(char32_t character);

}  // namespace tolvar
