/*
 * Starts the tolvar-data program as a child process in a given folder, catches its output and
 * errors in files and returns their contents with its status.
 */
#include "datatool/run_tool.h"

#include "support/temp_dir.h"

namespace tolvar::testing {

namespace {

constexpr auto kLongestRun = std::chrono::minutes(10);

}  // namespace

ToolRun RunTool(const std::filesystem::path& folder, const ArgumentList& arguments, int killAfterSeconds)
{
  // Lies apart from `folder`, so the captured files never turn up in a listing of it.
  const TempDir capture;
  ChildSetup setup;
  setup.Arguments = {TOLVAR_DATA_PATH};
  setup.Arguments.insert(setup.Arguments.end(), arguments.Each().begin(), arguments.Each().end());
  setup.Folder = folder;
  setup.Output = capture / "out";
  setup.Errors = capture / "err";
  const auto limit = killAfterSeconds > 0 ? std::chrono::seconds(killAfterSeconds) : kLongestRun;
  const ChildEnd end = RunProgram(setup, limit);
  return {end.Status, ReadFileBytes(capture / "out"), ReadFileBytes(capture / "err")};
}

std::set<std::string> FolderListing(const std::filesystem::path& folder)
{
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    names.insert(std::filesystem::relative(entry.path(), folder).string());
  }
  return names;
}

}  // namespace tolvar::testing
