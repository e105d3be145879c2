// Runs the tolvar-data program in a folder, as a modder would from a shell.
#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace tolvar::testing {

struct ToolRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// `arguments` is shell text, so paths with spaces need quotes. A run still
// going after `killAfterSeconds` (0: no limit) is killed, status -1.
ToolRun RunTool(const std::filesystem::path& folder, const std::string& arguments, int killAfterSeconds = 0);

// The names in a folder, recursively, relative to it.
std::set<std::string> FolderListing(const std::filesystem::path& folder);

}  // namespace tolvar::testing
