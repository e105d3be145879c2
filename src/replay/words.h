// A line's words, for our line-based texts (the replays and the runner's
// scripts): the runs of characters between separators.
#pragma once

#include <string_view>
#include <vector>

namespace tolvar {

// Spaces and tabs, which separate the words of a replay's line.
inline constexpr std::string_view kWordSeparators = " \t";

std::vector<std::string_view> Words(std::string_view line, std::string_view separators = kWordSeparators);

}  // namespace tolvar
