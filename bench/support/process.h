// Programs a benchmark starts and watches from outside: their end, peak
// memory and CPU time, as the kernel counts them.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/child_exec.h"

namespace tolvar::bench {

// What a program is started with: the tests' own setup.
using testing::ChildSetup;

struct ProcessEnd {
  int Status = -1;  // the exit status, or -1 when a signal ended it
  int Signal = 0;
  long PeakKb = 0;           // the largest resident size it reached
  std::int64_t StartNs = 0;  // the steady clock at fork and at the end
  std::int64_t EndNs = 0;
};

class Process {
 public:
  explicit Process(const ChildSetup& setup);
  ~Process();  // kills it if it still runs
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;

  pid_t Pid() const { return pid_; }
  std::int64_t StartNs() const { return startNs_; }
  void Signal(int signal) const;
  // Waits for its end; a process still running after `timeoutMs` is killed
  // (Signal is then SIGKILL).
  ProcessEnd Wait(std::int64_t timeoutMs = 600'000);

 private:
  pid_t pid_ = -1;
  std::int64_t startNs_ = 0;
  bool ended_ = false;
};

// CLOCK_MONOTONIC in nanoseconds: the clock the window host stamps its
// frames with.
std::int64_t SteadyNs();

// Nanoseconds the process's threads have run on a CPU (their schedstat in
// /proc/PID/task/, counted by the scheduler, not in ticks).
std::int64_t CpuNs(pid_t pid);

// The text of a file (empty when it cannot be read).
std::string ReadText(const std::filesystem::path& file);

// A fresh folder under the temporary folder, with the data file that
// `tolvar-data make` writes, the players' file.
std::filesystem::path FolderWithDataFile();
void RemoveFolder(const std::filesystem::path& folder);

}  // namespace tolvar::bench
