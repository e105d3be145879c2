/*
 * Splits a line into views of the caller's text, valid only while that text lives; repeated
 * separators give no empty words.
 */
#include "replay/words.h"

#include <algorithm>

namespace tolvar {

std::vector<std::string_view> Words(std::string_view line, std::string_view separators)
{
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < line.size()) {
    at = line.find_first_not_of(separators, at);
    if (at == std::string_view::npos) break;
    // For the last word the search returns npos, which min cuts to the line's length.
    const std::size_t end = std::min(line.find_first_of(separators, at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

}  // namespace tolvar
