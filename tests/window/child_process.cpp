#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace tolvar::testing {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);

[[noreturn]] void ExecInChild(const ChildSetup& setup)
{
  const int out = open(setup.Output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open(setup.Errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int in = open("/dev/null", O_RDONLY);
  if (out < 0 || err < 0 || in < 0) _exit(126);
  dup2(in, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  if (chdir(setup.Folder.c_str()) != 0) _exit(126);
  for (const int fd : setup.Inherited) fcntl(fd, F_SETFD, 0);
  for (const auto& [name, value] : setup.Environment) setenv(name.c_str(), value.c_str(), 1);
  for (const std::string& name : setup.Unset) unsetenv(name.c_str());
  // The test's own signal mask and handlers are not the program's.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  std::vector<char*> argv;
  for (const std::string& argument : setup.Arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(const ChildSetup& setup)
{
  if (setup.Arguments.empty()) throw std::invalid_argument("no program to start");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) ExecInChild(setup);
}

ChildProcess::~ChildProcess()
{
  if (end_ || pid_ <= 0) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
}

void ChildProcess::Signal(int signal)
{
  if (!end_) kill(pid_, signal);
}

std::optional<ChildEnd> ChildProcess::WaitForEnd(std::chrono::milliseconds timeout)
{
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!end_) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      ChildEnd end;
      if (WIFEXITED(status)) end.Status = WEXITSTATUS(status);
      if (WIFSIGNALED(status)) end.Signal = WTERMSIG(status);
      end_ = end;
      break;
    }
    if (std::chrono::steady_clock::now() >= until) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
  return end_;
}

bool ChildProcess::Running() { return !WaitForEnd(std::chrono::milliseconds(0)); }

int RunToEnd(const ChildSetup& setup, std::chrono::milliseconds timeout)
{
  ChildProcess child(setup);
  const std::optional<ChildEnd> end = child.WaitForEnd(timeout);
  return end ? end->Status : -1;
}

}  // namespace tolvar::testing
