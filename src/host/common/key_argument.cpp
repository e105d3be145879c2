/*
 * Tries the ways to name a key in a fixed order: the numbered prefixes, the key names, then a
 * single character. The first that fits fills in the key, which is left untouched on failure.
 */
#include "host/common/key_argument.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

#include "keys/code_page_437.h"
#include "keys/key_names.h"

namespace tolvar {

namespace {

// The N of code:N and scan:N, 1 to 255.
std::optional<std::uint8_t> ParseByte(std::string_view digits)
{
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // The end is checked because from_chars stops quietly at the first character that is no digit:
  // "12x" would pass as 12.
  if (ec != std::errc{} || end != digits.data() + digits.size() || value < 1 || value > 255) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

}  // namespace

bool ParseKeyArgument(std::string_view argument, Keystroke& key)
{
  if (argument.starts_with("code:") || argument.starts_with("scan:")) {
    const std::optional<std::uint8_t> value = ParseByte(argument.substr(5));
    // A bad number after a prefix fails at once and is not tried as a name.
    if (!value) return false;
    key = argument.starts_with("code:") ? KeystrokeForCharacter(*value) : Keystroke{0, *value};
    return true;
  }
  if (const std::optional<NamedKey> named = NamedKeyFromName(argument)) {
    key = KeystrokeFor(*named);
    return true;
  }
  std::vector<char32_t> characters;
  if (DecodeUtf8(argument, characters) && characters.size() == 1) {
    if (const std::optional<std::uint8_t> code = Cp437FromUnicode(characters[0])) {
      key = KeystrokeForCharacter(*code);
      return true;
    }
  }
  return false;
}

}  // namespace tolvar
