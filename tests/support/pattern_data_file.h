// A data file of the right layout whose every region holds its own
// pattern, so a test can tell which bytes went where.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tolvar::testing {

// The byte at `offset` of the pattern file.
std::uint8_t PatternByte(std::uint32_t offset);

// The whole file (869,272 bytes unless `size` says otherwise). Palette
// bytes stay within 0..63; the best-score table is valid and in order.
std::string PatternDataFile(std::uint32_t size = 869'272);
void WritePatternDataFile(const std::filesystem::path& path, std::uint32_t size = 869'272);

}  // namespace tolvar::testing
