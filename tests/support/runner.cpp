#include "support/runner.h"

#include <sys/wait.h>

#include <cstdio>

namespace tolvar::testing {

RunnerResult RunRunner(const TempDir& folder, const std::string& arguments, int killAfterSeconds)
{
  const std::string limit = killAfterSeconds > 0 ? "timeout -s KILL " + std::to_string(killAfterSeconds) + " " : "";
  const std::string command =
      "cd '" + folder.Path().string() + "' && " + limit + "'" TOLVAR_RUN_PATH "' " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  if (!WIFEXITED(status)) return {-1, output};
  // timeout's own status for a program it killed.
  constexpr int kKilledStatus = 128 + 9;
  if (killAfterSeconds > 0 && WEXITSTATUS(status) == kKilledStatus) return {-1, output};
  return {WEXITSTATUS(status), output};
}

}  // namespace tolvar::testing
