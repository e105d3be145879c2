// A runner script from its text, failing the test when it does not parse.
#pragma once

#include <string_view>

#include "host/headless/script.h"

namespace tolvar::testing {

Script ParsedScript(std::string_view text);

}  // namespace tolvar::testing
