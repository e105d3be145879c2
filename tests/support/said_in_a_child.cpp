/*
 * Forks, runs `holdBack` and then `say` in the child, and reads what was said through a pipe until
 * it closes. The child's exit status decides whether the parent returns those words or a failure
 * text.
 */
#include "support/said_in_a_child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace tolvar::testing {

std::string SaidInAChild(const std::function<bool()>& holdBack, const std::function<std::string()>& say)
{
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    if (!holdBack()) _exit(3);
    const std::string said = say();
    const bool sent = write(pipeFds[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
    // _exit skips the exit handlers and stream buffers copied from the parent.
    _exit(sent ? 0 : 4);
  }
  // While the parent held this end open, its read would never see the end of the pipe.
  close(pipeFds[1]);
  std::string said;
  char buffer[512];
  for (ssize_t got; (got = read(pipeFds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, got);
  close(pipeFds[0]);
  int status = 0;
  // Reaped only after the pipe is drained: a child with more to say than the pipe holds would
  // otherwise block in write.
  waitpid(child, &status, 0);
  // The number is the raw wait status, so on Linux _exit(3) shows as 768.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed, status " + std::to_string(status);
  return said;
}

bool LimitFileSizes(rlim_t bytes)
{
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit limit{bytes, bytes};
  return setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

}  // namespace tolvar::testing
