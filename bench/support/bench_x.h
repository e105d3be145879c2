// What the benchmarks need around a window: a display server of their own
// (Xvfb), programs started and signalled, xdotool, a data file, and the
// CPU time a process has used.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace tolvar::bench {

// Starts Xvfb on a free display and sets DISPLAY to it; stops it at the end.
class OwnDisplay {
 public:
  OwnDisplay();
  ~OwnDisplay();
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;
  const std::string& Name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// Starts a program in `folder` with these variables added; its process id.
pid_t Start(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
            const std::vector<std::pair<std::string, std::string>>& environment);
// Waits for the process; its exit status, or -1.
int WaitFor(pid_t pid);

// Runs xdotool with these arguments on $DISPLAY; its exit status.
int Xdotool(const std::vector<std::string>& arguments);

// User and system CPU seconds the process has used so far.
double CpuSeconds(pid_t pid);
double WallSeconds();

// A fresh folder with a data file in it (the tests' pattern file).
std::filesystem::path FolderWithDataFile();

// Stops the benchmark with a message.
[[noreturn]] void Fail(const std::string& message);

}  // namespace tolvar::bench
