#include "support/xvfb_launch.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tolvar::testing {

namespace {
constexpr int kXvfbStartMs = 30'000;
}  // namespace

XvfbProcess LaunchXvfb(int width, int height)
{
  XvfbProcess xvfb;
  int fds[2];
  if (pipe(fds) != 0) {
    xvfb.Error = "pipe failed";
    return xvfb;
  }
  xvfb.Pid = fork();
  if (xvfb.Pid == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-noreset", "-screen", "0", screen.c_str(),
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (xvfb.Pid < 0) {
    close(fds[0]);
    xvfb.Error = "fork failed";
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
  xvfb.Display = ":" + number;
  return xvfb;
}

void StopXvfb(pid_t pid)
{
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  int status = 0;
  waitpid(pid, &status, 0);
}

}  // namespace tolvar::testing
