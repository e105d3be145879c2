// Decimal formatting of the standard library: the digits of Value, a minus
// sign first when negative, right-aligned in Width characters. A number
// wider than Width is not cut.
#pragma once

#include <cstdint>

#include "machine/short_string.h"

namespace tolvar {

String255 FormatNumber(std::int32_t value, std::uint16_t width);

}  // namespace tolvar
