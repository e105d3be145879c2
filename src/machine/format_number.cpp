/*
 * Pads the digits with spaces on the left: -42 in width 6 gets three spaces.
 */
#include "machine/format_number.h"

#include <string>

namespace tolvar {

String255 FormatNumber(std::int32_t value, std::uint16_t width)
{
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return String255::From(digits);
}

}  // namespace tolvar
