/*
 * Turns checksums and tables into the hexadecimal text of replay lines, and tables back again.
 * Writing gives lower-case digits; reading takes either case and returns nothing for a wrong
 * length or a character that is no digit.
 */
#include "replay/replay_text.h"

namespace tolvar {

namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kCrc32Fingerprint = "crc32:";
constexpr int kCrc32Digits = 8;
constexpr int kBitsPerDigit = 4;

int HexValue(char c)
{
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string ArtworkFingerprint(std::uint32_t crc32)
{
  std::string text(kCrc32Fingerprint);
  // The highest digit comes first and leading zeros stay: 0x1a2b becomes "crc32:00001a2b".
  for (int digit = kCrc32Digits - 1; digit >= 0; --digit) {
    text += kHexDigits[(crc32 >> (digit * kBitsPerDigit)) & 0x0Fu];
  }
  return text;
}

std::string TableToHex(const ReplayTable& table)
{
  std::string hex;
  hex.reserve(2 * table.size());
  for (const std::uint8_t byte : table) {
    hex += kHexDigits[byte >> 4u];
    hex += kHexDigits[byte & 0x0Fu];
  }
  return hex;
}

std::optional<ReplayTable> TableFromHex(std::string_view hex)
{
  ReplayTable table{};
  // The exact length is checked first, which keeps both indexes below within the text.
  if (hex.size() != 2 * table.size()) return std::nullopt;
  for (std::size_t i = 0; i < table.size(); ++i) {
    const int high = HexValue(hex[2 * i]);
    const int low = HexValue(hex[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // "3f" gives 3 * 16 + 15 = 63.
    table[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return table;
}

}  // namespace tolvar
