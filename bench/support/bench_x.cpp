/*
 * Gives a windowed program a private X screen, drives it and measures it from outside. OwnDisplay
 * changes this process's own environment, and children inherit that at fork, so it has to be built
 * before Start or Xdotool is called. The pid from Start can be handed to CpuSeconds until WaitFor
 * reaps it; after that the number no longer names the child.
 */
#include "support/bench_x.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/pattern_data_file.h"
#include "support/xvfb_launch.h"

namespace tolvar::bench {

void Fail(const std::string& message)
{
  std::fprintf(stderr, "bench: %s\n", message.c_str());
  std::exit(1);
}

OwnDisplay::OwnDisplay()
{
  const testing::XvfbProcess xvfb = testing::LaunchXvfb(1920, 1200);
  if (xvfb.Display.empty()) Fail(xvfb.Error);
  pid_ = xvfb.Pid;
  name_ = xvfb.Display;
  setenv("DISPLAY", name_.c_str(), 1);
  // A toolkit that prefers Wayland would otherwise open its window on the desktop's compositor,
  // not on Xvfb.
  unsetenv("WAYLAND_DISPLAY");
}

OwnDisplay::~OwnDisplay() { testing::StopXvfb(pid_); }

pid_t Start(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
            const std::vector<std::pair<std::string, std::string>>& environment)
{
  const pid_t pid = fork();
  if (pid < 0) Fail("fork failed");
  if (pid == 0) {
    const int quiet = open("/dev/null", O_RDWR);
    // Only stdin and stdout are silenced; the child's stderr still reaches the benchmark's own.
    dup2(quiet, STDIN_FILENO);
    dup2(quiet, STDOUT_FILENO);
    // _exit leaves the parent's exit handlers and copied stdio buffers alone. WaitFor reports 126
    // for a folder that cannot be entered, 127 for a program that cannot be executed.
    if (chdir(folder.c_str()) != 0) _exit(126);
    for (const auto& [name, value] : environment) {
      // An empty value removes the variable from the child's environment.
      if (value.empty()) {
        unsetenv(name.c_str());
      } else {
        setenv(name.c_str(), value.c_str(), 1);
      }
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

int WaitFor(pid_t pid)
{
  int status = 0;
  // Exit statuses run from 0 to 255, so -1 stands apart: the wait failed or a signal ended the
  // process.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

int Xdotool(const std::vector<std::string>& arguments)
{
  std::vector<std::string> command = {"xdotool"};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return WaitFor(Start(command, ".", {}));
}

double CpuSeconds(pid_t pid)
{
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The fields after the command's name in parentheses; utime and stime
  // are the 14th and 15th of the line.
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) Fail("no /proc stat for " + std::to_string(pid));
  // The last parenthesis is sought because the name may contain some itself. Two characters on,
  // past ") ", the third field starts, hence the count from 3.
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long long user = 0;
  long long system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::stoll(field);
    if (i == 15) system = std::stoll(field);
  }
  // Clock ticks become seconds: at 100 ticks a second, 250 user and 50 system give 3.0.
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double WallSeconds()
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::filesystem::path FolderWithDataFile()
{
  char name[] = "/tmp/tolvar-bench-XXXXXX";
  // mkdtemp overwrites the X's in place, so the name is a writable array.
  if (mkdtemp(name) == nullptr) Fail("mkdtemp failed");
  const std::filesystem::path folder = name;
  testing::WritePatternDataFile(folder / "TOLVAR.DAT");
  return folder;
}

}  // namespace tolvar::bench
