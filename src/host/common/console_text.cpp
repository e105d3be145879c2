/*
 * Converts console bytes to UTF-8 one at a time, passing control codes through and translating the
 * rest.
 */
#include "host/common/console_text.h"

#include "keys/code_page_437.h"
#include "machine/character_codes.h"

namespace tolvar {

std::string ConsoleTextAsUtf8(std::string_view bytes, bool dropCarriageReturns)
{
  std::string text;
  text.reserve(bytes.size());
  for (const char byte : bytes) {
    // char may be signed; without this cast, codes from 128 up could compare as control codes.
    const auto code = static_cast<std::uint8_t>(byte);
    if (code == '\r' && dropCarriageReturns) continue;
    if (code < kFirstPrintableCode) {
      text += byte;
    } else {
      text += EncodeUtf8(UnicodeFromCp437(code));
    }
  }
  return text;
}

}  // namespace tolvar
