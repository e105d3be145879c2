// Text from outside (a path, a link's text) put into a message: control
// characters escaped as \xNN, so that none reaches the terminal as what it
// does, and cut to a length that fits a line.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace tolvar {

inline constexpr std::size_t kShownTextBytes = 300;

// Escaped, and cut after `most` bytes (at a character's start) with "...".
std::string ShownText(std::string_view text, std::size_t most = kShownTextBytes);
std::string ShownPath(const std::filesystem::path& path);

}  // namespace tolvar
