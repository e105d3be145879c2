#include "datatool/run_tool.h"

#include <sys/wait.h>

#include <cstdlib>

#include "support/temp_dir.h"

namespace tolvar::testing {

ToolRun RunTool(const std::filesystem::path& folder, const std::string& arguments, int killAfterSeconds)
{
  const TempDir capture;
  const std::string limit = killAfterSeconds > 0 ? "timeout -s KILL " + std::to_string(killAfterSeconds) + " " : "";
  const std::string command = "cd '" + folder.string() + "' && " + limit + "'" TOLVAR_DATA_PATH "' " + arguments +
                              " >'" + (capture / "out").string() + "' 2>'" + (capture / "err").string() + "'";
  const int status = std::system(command.c_str());
  // timeout's own status for a program it killed.
  constexpr int kKilledStatus = 128 + 9;
  const bool killed = killAfterSeconds > 0 && WIFEXITED(status) && WEXITSTATUS(status) == kKilledStatus;
  return {WIFEXITED(status) && !killed ? WEXITSTATUS(status) : -1, ReadFileBytes(capture / "out"),
          ReadFileBytes(capture / "err")};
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
