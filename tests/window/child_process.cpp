/*
 * Starts a program with fork and follows it to its end by polling waitpid. Once the child is
 * reaped its end is kept in end_, and later calls answer from there.
 */
#include "child_process.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace tolvar::testing {

namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);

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
  // A reaped child's number may already belong to another process, so it must not be signalled.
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
    // Checked after the poll, so a timeout of 0 still asks once, which Running relies on.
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
  // A program ended by a signal also gives -1, Status's default; one still running is killed as
  // child goes out of scope.
  return end ? end->Status : -1;
}

}  // namespace tolvar::testing
