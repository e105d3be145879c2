/*
 * Settles the cut on the raw bytes first, then makes one pass that turns control characters into
 * \xNN and copies other bytes unchanged. ShownPath sends a path's UTF-8 through the same pass.
 */
#include "files/shown_text.h"

#include <cstdint>

namespace tolvar {

namespace {

constexpr unsigned char kDelete = 0x7F;
constexpr unsigned char kFirstPrintable = 0x20;
// U+0080 to U+009F, the C1 controls, in UTF-8: 0xC2 then 0x80 to 0x9F.
constexpr unsigned char kC1Lead = 0xC2;
constexpr unsigned char kC1First = 0x80;
constexpr unsigned char kC1Last = 0x9F;

bool ContinuesACharacter(unsigned char byte) { return (byte & 0xC0) == 0x80; }

void AppendEscaped(std::string& shown, unsigned char byte)
{
  constexpr char kHex[] = "0123456789abcdef";
  shown += "\\x";
  shown += kHex[byte >> 4];
  shown += kHex[byte & 0x0F];
}

}  // namespace

std::string ShownText(std::string_view text, std::size_t most)
{
  // The limit counts bytes before escaping, so the result can be longer: each escaped byte takes
  // four.
  std::size_t end = text.size();
  const bool cut = end > most;
  if (cut) {
    // With a limit of 300 and a two-byte character at bytes 299 and 300, text[300] continues it,
    // so the end steps back to 299.
    end = most;
    while (end > 0 && ContinuesACharacter(static_cast<unsigned char>(text[end]))) --end;
  }
  std::string shown;
  for (std::size_t i = 0; i < end; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < end ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (byte < kFirstPrintable || byte == kDelete) {
      AppendEscaped(shown, byte);
    } else if (byte == kC1Lead && next >= kC1First && next <= kC1Last) {
      AppendEscaped(shown, byte);
      AppendEscaped(shown, next);
      // Skips the pair's second byte, already written: 0xC2 0x85 gives \xc2\x85.
      ++i;
    } else {
      shown += static_cast<char>(byte);
    }
  }
  if (cut) shown += "...";
  return shown;
}

std::string ShownPath(const std::filesystem::path& path)
{
  // In UTF-8 on every system, not in the system's narrow encoding.
  const std::u8string utf8 = path.u8string();
  return ShownText(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}

}  // namespace tolvar
