// The one kind of failure the tool reports: a line that names the file and
// says what is wrong with it.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace tolvar::datatool {

class ToolError : public std::runtime_error {
 public:
  ToolError(const std::filesystem::path& file, const std::string& what)
      : std::runtime_error(file.string() + ": " + what)
  {
  }
  // A reason that already names its file (as the PNG helpers' do).
  explicit ToolError(const std::string& line) : std::runtime_error(line) {}
};

}  // namespace tolvar::datatool
