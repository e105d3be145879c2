/*
 * Starts programs with fork and exec, waits for them with a time limit and records how they ended.
 * StartProgram prepares arguments, environment and files before the fork, leaving the child only
 * system calls. ChildProcess owns the process it started: WaitForEnd reaps it once and keeps the
 * result in end_, which later calls return and which tells Signal and the destructor that the
 * process id is no longer theirs.
 */
#include "support/run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <thread>

extern char** environ;

namespace tolvar::testing {

namespace {

// Where pidfd_open is missing, the end is looked for this often.
constexpr auto kPollInterval = std::chrono::milliseconds(10);

// The program's file: a path taken from the starter's folder (the child
// changes to its own before it runs it), a name looked up on `path`.
std::string ProgramFile(const std::string& program, const std::string& path)
{
  if (program.find('/') != std::string::npos) return std::filesystem::absolute(program).string();
  std::size_t start = 0;
  while (start <= path.size()) {
    // For "/a:/b" the entries end at 2 and 5, and the next start, 6, stops the loop. An empty
    // entry stands for the current folder, and the <= above lets one at the very end count too.
    const std::size_t end = std::min(path.find(':', start), path.size());
    const std::string folder = end > start ? path.substr(start, end - start) : ".";
    const std::string candidate = folder + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return program;  // not found: exec fails, status 127
}

// This process's environment with the setup's changes, as NAME=VALUE.
std::vector<std::string> ChildEnvironment(const ChildSetup& setup)
{
  const auto changed = [&](const std::string& entry) {
    const std::string name = entry.substr(0, entry.find('='));
    if (std::find(setup.Unset.begin(), setup.Unset.end(), name) != setup.Unset.end()) return true;
    return std::any_of(setup.Environment.begin(), setup.Environment.end(),
                       [&](const auto& set) { return set.first == name; });
  };
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!changed(*entry)) entries.emplace_back(*entry);
  }
  for (const auto& [name, value] : setup.Environment) {
    // A name both set and unset stays unset.
    if (std::find(setup.Unset.begin(), setup.Unset.end(), name) == setup.Unset.end()) {
      entries.push_back(name + "=" + value);
    }
  }
  return entries;
}

std::string PathOf(const std::vector<std::string>& environment)
{
  // Searches the child's own environment, so a PATH set in the setup also decides where the
  // program is found.
  for (const std::string& entry : environment) {
    if (entry.rfind("PATH=", 0) == 0) return entry.substr(5);
  }
  return "/usr/local/bin:/usr/bin:/bin";
}

// The pointers lead into `strings`, which must stay alive and unchanged until exec; the closing
// null is how execve finds the end.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

int OpenForChild(const std::filesystem::path& file, int flags)
{
  const int fd = open(file.c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot open " + file.string() + " for a program: " + std::strerror(errno));
  return fd;
}

}  // namespace

std::int64_t SteadyNs()
{
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

pid_t StartProgram(const ChildSetup& setup)
{
  if (setup.Arguments.empty()) throw std::invalid_argument("no program to start");
  // All that takes memory is made here: between fork and exec the child
  // calls only what is safe there, whatever other threads held.
  std::vector<std::string> environment = ChildEnvironment(setup);
  const std::string program = ProgramFile(setup.Arguments[0], PathOf(environment));
  std::vector<std::string> arguments = setup.Arguments;
  std::vector<char*> argv = Pointers(arguments);
  std::vector<char*> envp = Pointers(environment);
  const std::string folder = setup.Folder.string();
  // Files are opened before the child changes folder, so relative output paths count from the
  // starter's folder.
  const int in = OpenForChild("/dev/null", O_RDONLY);
  const int out = OpenForChild(setup.Output, O_WRONLY | O_CREAT | O_TRUNC);
  // With one path for both, a shared descriptor gives them one file position; two separate
  // openings would overwrite each other's text.
  const int err = setup.Errors == setup.Output ? out : OpenForChild(setup.Errors, O_WRONLY | O_CREAT | O_TRUNC);
  const pid_t pid = fork();
  if (pid == 0) {
    // The copies dup2 makes do not close on exec, unlike the descriptors they come from.
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    if (chdir(folder.c_str()) != 0) _exit(126);
    // Clears close-on-exec in the child only; the starter's descriptors keep the flag.
    for (const int fd : setup.Inherited) fcntl(fd, F_SETFD, 0);
    // The starter's own signal mask is not the program's.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(program.c_str(), argv.data(), envp.data());
    // Reached only when execve fails. _exit skips the exit handlers and buffered output copied
    // from the starter.
    _exit(127);
  }
  // Saved first, because close may change errno.
  const int forkError = errno;
  close(in);
  close(out);
  if (err != out) close(err);
  if (pid < 0) throw std::runtime_error(std::string("fork failed: ") + std::strerror(forkError));
  return pid;
}

ChildProcess::ChildProcess(const ChildSetup& setup)
{
  startNs_ = SteadyNs();
  pid_ = StartProgram(setup);
  // A descriptor that becomes readable when the program ends; -1 where the kernel cannot give one,
  // and WaitForEnd then looks at intervals.
  ending_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
}

ChildProcess::~ChildProcess()
{
  // A program still running is killed and reaped, so none outlives its object or stays a zombie.
  if (!end_ && pid_ > 0) {
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  if (ending_ >= 0) close(ending_);
}

void ChildProcess::Signal(int signal) const
{
  // Once reaped, the process id may belong to another process.
  if (!end_) kill(pid_, signal);
}

std::optional<ChildEnd> ChildProcess::WaitForEnd(std::chrono::milliseconds timeout)
{
  if (end_) return end_;
  const std::int64_t until = SteadyNs() + std::chrono::nanoseconds(timeout).count();
  int status = 0;
  rusage usage{};
  for (;;) {
    // Rounds up, so 0.4 ms left becomes a wait of 1 ms instead of a busy loop of zero waits.
    const std::int64_t leftMs = std::max<std::int64_t>(0, (until - SteadyNs() + 999'999) / 1'000'000);
    if (ending_ >= 0) {
      pollfd ended{ending_, POLLIN, 0};
      // The cap keeps a long timeout within an int; the loop simply waits again.
      const int ready = poll(&ended, 1, static_cast<int>(std::min<std::int64_t>(leftMs, 60'000)));
      if (ready < 0 && errno != EINTR) throw std::runtime_error("poll failed");
      if (ready > 0 && wait4(pid_, &status, 0, &usage) == pid_) break;
    } else if (wait4(pid_, &status, WNOHANG, &usage) == pid_) {
      break;
    } else if (leftMs > 0) {
      std::this_thread::sleep_for(
          std::min<std::chrono::milliseconds>(kPollInterval, std::chrono::milliseconds(leftMs)));
    }
    // Checked after a look at the process, so a timeout of 0 still notices a program that has
    // ended.
    if (SteadyNs() >= until) return std::nullopt;
  }
  ChildEnd end;
  end.StartNs = startNs_;
  end.EndNs = SteadyNs();
  // Only one of the two is set: a program killed by a signal has no exit status.
  if (WIFEXITED(status)) end.Status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.Signal = WTERMSIG(status);
  end.PeakKb = usage.ru_maxrss;
  end_ = end;
  return end_;
}

ChildEnd ChildProcess::Wait(std::chrono::milliseconds limit)
{
  if (const std::optional<ChildEnd> end = WaitForEnd(limit)) return *end;
  kill(pid_, SIGKILL);
  std::optional<ChildEnd> killed;
  while (!killed) killed = WaitForEnd(std::chrono::minutes(1));
  // Set in the stored result, so later calls see it too. A program that ended by itself just
  // before the kill is also marked, with its own status.
  end_->TimedOut = true;
  return *end_;
}

}  // namespace tolvar::testing
