// A place in the source (its file and line), for the runtime error's
// address. std::source_location where the standard library has it; where it
// does not (clang 14, with its own libc++ or with GCC 12's library), the
// compiler's builtins give the same file and line.
#pragma once

#include <cstdint>

#if TOLVAR_HAVE_SOURCE_LOCATION
#include <source_location>
#endif

namespace tolvar {

#if TOLVAR_HAVE_SOURCE_LOCATION
using SourcePlace = std::source_location;
#else
class SourcePlace {
 public:
  static constexpr SourcePlace current(const char* file = __builtin_FILE(),
                                       std::uint_least32_t line = __builtin_LINE()) noexcept
  {
    SourcePlace place;
    place.file_ = file;
    place.line_ = line;
    return place;
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr std::uint_least32_t line() const noexcept { return line_; }

 private:
  const char* file_ = "";
  std::uint_least32_t line_ = 0;
};
#endif

}  // namespace tolvar
