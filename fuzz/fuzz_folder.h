// What the data tool's fuzz targets share: a folder of their own under the
// temporary folder, our data file's bytes, and the checks that a failed
// command left nothing behind.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tolvar::fuzzing {

// Made once, removed at exit.
const std::filesystem::path& WorkFolder();
// Our artwork's data file, as tolvar-data make writes it.
const std::vector<std::uint8_t>& OurDataFile();

void WriteBytes(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file);

// The names in a folder (not recursive).
std::vector<std::string> Listing(const std::filesystem::path& folder);

// Stops the fuzzer with a finding.
[[noreturn]] void Finding(const std::string& what);

}  // namespace tolvar::fuzzing
