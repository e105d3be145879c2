#include "support/bench_x.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "support/pattern_data_file.h"

namespace tolvar::bench {

namespace {
constexpr int kXvfbStartMs = 30'000;
}  // namespace

void Fail(const std::string& message)
{
  std::fprintf(stderr, "bench: %s\n", message.c_str());
  std::exit(1);
}

OwnDisplay::OwnDisplay()
{
  int fds[2];
  if (pipe(fds) != 0) Fail("pipe failed");
  pid_ = fork();
  if (pid_ == 0) {
    close(fds[0]);
    const std::string fd = std::to_string(fds[1]);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", "-screen", "0", "1920x1200x24",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  pollfd ready{fds[0], POLLIN, 0};
  while (poll(&ready, 1, kXvfbStartMs) > 0) {
    char c = 0;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) Fail("Xvfb did not start");
  name_ = ":" + number;
  setenv("DISPLAY", name_.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
}

OwnDisplay::~OwnDisplay()
{
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  waitpid(pid_, &status, 0);
}

pid_t Start(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
            const std::vector<std::pair<std::string, std::string>>& environment)
{
  const pid_t pid = fork();
  if (pid < 0) Fail("fork failed");
  if (pid == 0) {
    const int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, STDIN_FILENO);
    dup2(quiet, STDOUT_FILENO);
    if (chdir(folder.c_str()) != 0) _exit(126);
    for (const auto& [name, value] : environment) {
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
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  long long user = 0;
  long long system = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) user = std::stoll(field);
    if (i == 15) system = std::stoll(field);
  }
  return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double WallSeconds()
{
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::filesystem::path FolderWithDataFile()
{
  char name[] = "/tmp/tolvar-bench-XXXXXX";
  if (mkdtemp(name) == nullptr) Fail("mkdtemp failed");
  const std::filesystem::path folder = name;
  testing::WritePatternDataFile(folder / "TOLVAR.DAT");
  return folder;
}

}  // namespace tolvar::bench
