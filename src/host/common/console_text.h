// The program's console text (code page 437, CR LF) for today's terminals
// and message boxes, which read UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace tolvar {

// Every byte as its character in UTF-8; control codes stay as they are,
// except that carriage returns go when `dropCarriageReturns` is set.
std::string ConsoleTextAsUtf8(std::string_view bytes, bool dropCarriageReturns);

}  // namespace tolvar
