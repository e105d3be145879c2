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

std::int64_t SteadyNs()
{
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

Process::Process(const ChildSetup& setup)
{
  if (setup.Arguments.empty()) Fail("no program to start");
  startNs_ = SteadyNs();
  pid_ = fork();
  if (pid_ < 0) Fail("fork failed");
  if (pid_ == 0) testing::ExecInChild(setup);
}

Process::~Process()
{
  if (ended_ || pid_ <= 0) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
}

void Process::Signal(int signal) const
{
  if (!ended_) kill(pid_, signal);
}

ProcessEnd Process::Wait(std::int64_t timeoutMs)
{
  ProcessEnd end;
  end.StartNs = startNs_;
  if (ended_) Fail("a process waited for twice");
  // A descriptor that becomes readable at the process's end, so the end is
  // seen at once rather than at the next poll.
  const int ending = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
  if (ending < 0) Fail("pidfd_open failed");
  pollfd wait{ending, POLLIN, 0};
  const std::int64_t until = SteadyNs() + timeoutMs * 1'000'000;
  for (;;) {
    const std::int64_t leftMs = (until - SteadyNs()) / 1'000'000;
    if (leftMs <= 0) {
      kill(pid_, SIGKILL);
      break;
    }
    const int ready = poll(&wait, 1, static_cast<int>(std::min<std::int64_t>(leftMs, 60'000)));
    if (ready > 0) break;
    if (ready < 0 && errno != EINTR) Fail("poll failed");
  }
  close(ending);
  int status = 0;
  rusage usage{};
  while (wait4(pid_, &status, 0, &usage) < 0) {
    if (errno != EINTR) Fail("wait4 failed");
  }
  end.EndNs = SteadyNs();
  ended_ = true;
  if (WIFEXITED(status)) end.Status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.Signal = WTERMSIG(status);
  end.PeakKb = usage.ru_maxrss;
  return end;
}

std::int64_t CpuNs(pid_t pid)
{
  // Every thread's (SDL may start some), each from its own schedstat.
  std::int64_t total = 0;
  bool found = false;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream stat(task.path() / "schedstat");
    long long onCpu = 0;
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
  std::string name = (std::filesystem::temp_directory_path() / "tolvar-bench-XXXXXX").string();
  if (mkdtemp(name.data()) == nullptr) Fail("mkdtemp failed");
  Process make({.Arguments = {TOLVAR_DATA_PATH, "make", "TOLVAR.DAT"}, .Folder = name});
  if (make.Wait().Status != 0) Fail("tolvar-data make failed");
  return name;
}

void RemoveFolder(const std::filesystem::path& folder)
{
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace tolvar::bench
