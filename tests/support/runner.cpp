#include "support/runner.h"

#include <sys/wait.h>

#include <cstdio>

namespace tolvar::testing {

RunnerResult RunRunner(const TempDir& folder, const std::string& arguments)
{
  const std::string command = "cd '" + folder.Path().string() + "' && '" TOLVAR_RUN_PATH "' " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

}  // namespace tolvar::testing
