// What a program started by a test or a benchmark gets: its folder, its
// environment, its standard files and the descriptors it keeps; and the
// child's side of starting it, between fork and exec.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tolvar::testing {

struct ChildSetup {
  std::vector<std::string> Arguments;  // the program first
  std::filesystem::path Folder = ".";
  std::vector<std::pair<std::string, std::string>> Environment;  // set in the child
  std::vector<std::string> Unset;                                // removed in the child
  std::filesystem::path Output = "/dev/null";                    // standard output
  std::filesystem::path Errors = "/dev/null";                    // standard error
  std::vector<int> Inherited;                                    // descriptors the child keeps
};

// In the child of a fork: sets it up and runs the program. Never returns:
// status 126 when its files or folder cannot be had, 127 when the program
// cannot be run.
[[noreturn]] void ExecInChild(const ChildSetup& setup);

}  // namespace tolvar::testing
