/*
 * Turns the calling process into the program that setup describes, and so never returns. It ends
 * with 126 when a stream or the folder cannot be opened, 127 when execvp fails.
 */
#include "support/child_exec.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

namespace tolvar::testing {

void ExecInChild(const ChildSetup& setup)
{
  const int in = open("/dev/null", O_RDONLY);
  const int out = open(setup.Output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int err = open(setup.Errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0 || err < 0) _exit(126);
  dup2(in, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  // Comes after the opens, so relative output paths count from the starting folder, not from
  // Folder.
  if (chdir(setup.Folder.c_str()) != 0) _exit(126);
  // Clears close-on-exec, or execvp would close these descriptors.
  for (const int fd : setup.Inherited) fcntl(fd, F_SETFD, 0);
  for (const auto& [name, value] : setup.Environment) setenv(name.c_str(), value.c_str(), 1);
  for (const std::string& name : setup.Unset) unsetenv(name.c_str());
  // The starter's own signal mask is not the program's.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  std::vector<char*> argv;
  for (const std::string& argument : setup.Arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

}  // namespace tolvar::testing
