// A length byte followed by the characters, with a fixed capacity: the
// string record of the data file and of the program's texts.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvar {

template <std::size_t Capacity>
struct ShortString {
  static_assert(Capacity >= 1 && Capacity <= 255);
  std::uint8_t Length = 0;
  std::array<std::uint8_t, Capacity> Chars{};

  // The characters the length names, never more than the capacity holds
  // (a length byte from a file may claim more).
  std::string_view View() const
  {
    return {reinterpret_cast<const char*>(Chars.data()), std::min<std::size_t>(Length, Capacity)};
  }
  std::string Str() const { return std::string(View()); }

  static ShortString From(std::string_view text)
  {
    ShortString s;
    s.Length = static_cast<std::uint8_t>(std::min(text.size(), Capacity));
    std::copy_n(text.begin(), s.Length, reinterpret_cast<char*>(s.Chars.data()));
    return s;
  }
};

using String255 = ShortString<255>;

static_assert(sizeof(ShortString<25>) == 26);

}  // namespace tolvar
