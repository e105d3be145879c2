/*
 * Converts between paths and UTF-8 text by way of std::u8string, so the system's narrow encoding
 * plays no part.
 */
#include "files/native_files.h"

namespace tolvar {

std::filesystem::path PathFromUtf8(std::string_view text)
{
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8OfPath(const std::filesystem::path& path)
{
  const std::u8string utf8 = path.u8string();
  return std::string(utf8.begin(), utf8.end());
}

}  // namespace tolvar
