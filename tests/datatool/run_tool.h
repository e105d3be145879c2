// Runs the tolvar-data program in a folder, as a modder would.
#pragma once

#include <filesystem>
#include <set>
#include <string>

#include "support/run_program.h"

namespace tolvar::testing {

struct ToolRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

// A run still going after `killAfterSeconds` (0: ten minutes) is killed,
// status -1, as is one that a signal ended.
ToolRun RunTool(const std::filesystem::path& folder, const ArgumentList& arguments, int killAfterSeconds = 0);

// The names in a folder, recursively, relative to it.
std::set<std::string> FolderListing(const std::filesystem::path& folder);

}  // namespace tolvar::testing
