/*
 * Converts between Unicode and the PC's codes with one table of the upper half, indexed to go from
 * code to character and searched to go back. Printable ASCII keeps its own number and code 127 has
 * a constant. The aliases are tried last and only on the way to a code, so they do not survive a
 * round trip: U+2126 becomes 234, which comes back as U+03A9. The UTF-8 functions use none of
 * these tables.
 */
#include "keys/code_page_437.h"

#include <array>

namespace tolvar {

namespace {

// The position is the mapping: entry i belongs to code 128 + i, so 0x00C5 at index 15 is code 143.
// The number after each row is the code of its first entry.
constexpr std::array<char32_t, 128> kUpperHalf = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248
};

constexpr char32_t kHouse = 0x2302;  // code 127

// Characters that are commonly typed for one that code page 437 shows.
struct Alias {
  char32_t Character;
  std::uint8_t Code;
};
constexpr std::array<Alias, 4> kAliases = {{
    {0x03B2, 225},  // Greek beta, drawn like sharp s
    {0x03BC, 230},  // Greek mu, the micro sign
    {0x2126, 234},  // ohm sign
    {0x2205, 237},  // empty set, drawn like phi
}};

}  // namespace

// U+007F gets no code: it lies outside the ASCII range, and code 127 is reached only through
// kHouse.
std::optional<std::uint8_t> Cp437FromUnicode(char32_t character)
{
  if (character >= kFirstPrintableCode && character < 0x7F) return static_cast<std::uint8_t>(character);
  if (character == kHouse) return 127;
  for (std::size_t i = 0; i < kUpperHalf.size(); ++i) {
    if (kUpperHalf[i] == character) return static_cast<std::uint8_t>(128 + i);
  }
  for (const Alias& alias : kAliases) {
    if (alias.Character == character) return alias.Code;
  }
  return std::nullopt;
}

char32_t UnicodeFromCp437(std::uint8_t code)
{
  if (code >= 128) return kUpperHalf[code - 128];
  if (code == 127) return kHouse;
  return code;
}

// Appends to the vector without clearing it, and on false leaves the characters decoded before the
// bad sequence in place.
bool DecodeUtf8(std::string_view text, std::vector<char32_t>& characters)
{
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    int extra = 0;
    char32_t value = 0;
    if (lead < 0x80) {
      value = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      value = lead & 0x07;
    } else {
      // A continuation byte (0x80 to 0xBF) where a lead belongs, or a lead of 0xF8 and above.
      return false;
    }
    // The last continuation byte must lie inside the text, or the loop below would read past its
    // end.
    if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<std::uint8_t>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    // The bytes C0 80 give 0 with one extra byte, below the 0x80 that this length starts at, so
    // they are refused.
    if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    characters.push_back(value);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

// Expects a value that DecodeUtf8 would accept, since size alone picks the length. U+00E9 becomes
// C3 A9.
std::string EncodeUtf8(char32_t c)
{
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace tolvar
