// A program started for a test: its own folder, environment additions and
// output files; killed at the end of the test if it is still running.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/child_exec.h"

namespace tolvar::testing {

// How a program ended: its exit status, or the signal that ended it.
struct ChildEnd {
  int Status = -1;
  int Signal = 0;
};

class ChildProcess {
 public:
  explicit ChildProcess(const ChildSetup& setup);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  void Signal(int signal);
  // Its end, or none if it is still running after `timeout`.
  std::optional<ChildEnd> WaitForEnd(std::chrono::milliseconds timeout);
  bool Running();

 private:
  pid_t pid_ = -1;
  std::optional<ChildEnd> end_;
};

// Runs a program to its end (within `timeout`); its exit status, or -1.
int RunToEnd(const ChildSetup& setup, std::chrono::milliseconds timeout);

}  // namespace tolvar::testing
