/*
 * Starts Xvfb with the write end of a pipe, then reads the display number it writes there, up to a
 * newline. On failure Error is set and Pid is -1; on success the caller ends the server with
 * StopXvfb.
 */
#include "support/xvfb_launch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

#include "support/run_program.h"

namespace tolvar::testing {

namespace {
// Limits the wait for each byte, not the whole start.
constexpr int kXvfbStartMs = 30'000;
}  // namespace

XvfbProcess LaunchXvfb(int width, int height)
{
  XvfbProcess xvfb;
  int fds[2];
  // Both ends would close on exec; listing fds[1] in Inherited keeps that one open for Xvfb.
  if (pipe2(fds, O_CLOEXEC) != 0) {
    xvfb.Error = "pipe failed";
    return xvfb;
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  try {
    xvfb.Pid = StartProgram({.Arguments = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-noreset",
                                           "-screen", "0", screen},
                             .Inherited = {fds[1]}});
  } catch (const std::exception& failure) {
    xvfb.Error = failure.what();
  }
  // With this copy closed, read reports the end of the pipe if Xvfb exits early, instead of
  // waiting out the limit.
  close(fds[1]);
  if (xvfb.Pid < 0) {
    close(fds[0]);
    return xvfb;
  }
  std::string number;
  pollfd ready{fds[0], POLLIN, 0};
  while (poll(&ready, 1, kXvfbStartMs) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    xvfb.Error = "Xvfb did not start (is the xvfb package installed?)";
    StopXvfb(xvfb.Pid);
    xvfb.Pid = -1;
    return xvfb;
  }
  // The bytes "99\n" give ":99".
  xvfb.Display = ":" + number;
  return xvfb;
}

void StopXvfb(pid_t pid)
{
  // kill would take 0 as the caller's process group and -1 as every process it may signal.
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
}

}  // namespace tolvar::testing
