/*
 * Reads a process's CPU time from /proc and sets up the folders and files a benchmark works on. A
 * folder from FolderWithDataFile belongs to the caller, who ends its use with RemoveFolder.
 */
#include "support/process.h"

#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

#include "support/report.h"

namespace tolvar::bench {

std::int64_t CpuNs(pid_t pid)
{
  // Every thread's (SDL may start some), each from its own schedstat.
  std::int64_t total = 0;
  bool found = false;
  std::error_code error;
  // With the error code, a process that is gone gives an empty listing, not an exception, and the
  // check on found reports it.
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream stat(task.path() / "schedstat");
    long long onCpu = 0;
    // The first number in schedstat is the time on the CPU in nanoseconds. A thread that ends
    // after being listed fails this read and is skipped.
    if (stat >> onCpu) {
      total += onCpu;
      found = true;
    }
  }
  if (!found) Fail("no /proc/" + std::to_string(pid) + "/task/*/schedstat");
  return total;
}

std::string ReadText(const std::filesystem::path& file)
{
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::filesystem::path FolderWithDataFile()
{
  std::string name = (std::filesystem::temp_directory_path() / "tolvar bench-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) Fail("mkdtemp failed");
  // The relative file name lands in the new folder because the program runs there.
  const ProcessEnd made = testing::RunProgram({.Arguments = {TOLVAR_DATA_PATH, "make", "TOLVAR.DAT"}, .Folder = name},
                                              std::chrono::minutes(1));
  if (made.Status != 0) Fail("tolvar-data make failed");
  return name;
}

void RemoveFolder(const std::filesystem::path& folder)
{
  std::error_code ignored;
  // A failed removal does not throw, so it cannot change the benchmark's result.
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace tolvar::bench
