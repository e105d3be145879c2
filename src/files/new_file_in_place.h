// How each system puts a new file in place, which both forms of
// whole_file.h are made of.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tolvar {

// The new file with `bytes`, renamed over the target: an empty string, or
// the line WriteWholeFile says. With `kept`, the new file is handed over
// there, open for what follows; without, it is closed.
std::string PutNewFileInPlace(const std::filesystem::path& target, std::span<const std::uint8_t> bytes, int* kept);

}  // namespace tolvar
