// The one way tests and benchmarks start a program: an argument vector,
// never a shell, so that a path with a space (a temporary folder's) stays
// one argument; the program's folder, environment, standard files and the
// descriptors it keeps; its end watched from outside, with what the kernel
// counted (peak memory, the times).
//
//   RunProgram({.Arguments = {TOLVAR_RUN_PATH, "--seed", "5"}, .Folder = dir}, std::chrono::seconds(60)).Status
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tolvar::testing {

struct ChildSetup {
  // The program first: a path (relative to the starter's folder, not the
  // program's) or a name looked up on PATH.
  std::vector<std::string> Arguments;
  std::filesystem::path Folder = ".";
  std::vector<std::pair<std::string, std::string>> Environment;  // set in the child
  std::vector<std::string> Unset;                                // removed in the child
  std::filesystem::path Output = "/dev/null";                    // standard output
  // Standard error; the same path as Output joins the two in one file, in
  // the order they were written.
  std::filesystem::path Errors = "/dev/null";
  std::vector<int> Inherited;  // descriptors the child keeps
};

// The arguments after the program of one that a test runs: each given on
// its own ({"--script", path}), or a literal of words split at its spaces
// ("--seed 5 --script s.txt"); never through a shell. Only a literal is
// split, so an argument made from a path (a temporary folder's, which may
// hold a space) always stays whole.
class ArgumentList {
 public:
  ArgumentList(const char* words);
  ArgumentList(std::initializer_list<std::string> each) : each_(each) {}
  ArgumentList(std::vector<std::string> each) : each_(std::move(each)) {}
  const std::vector<std::string>& Each() const { return each_; }

 private:
  std::vector<std::string> each_;
};

// How a program ended.
struct ChildEnd {
  int Status = -1;           // its exit status; -1 when a signal ended it
  int Signal = 0;            // the signal that ended it, or 0
  bool TimedOut = false;     // still running at its limit, and killed then
  long PeakKb = 0;           // the largest resident size it reached
  std::int64_t StartNs = 0;  // the steady clock at its start and its end
  std::int64_t EndNs = 0;
};

// CLOCK_MONOTONIC in nanoseconds: the clock the window host stamps its
// frames with.
std::int64_t SteadyNs();

// A started program; killed when this goes while it still runs.
class ChildProcess {
 public:
  // Throws std::runtime_error when the program cannot be started; a
  // program that cannot be run ends at once with status 127 (126 when its
  // files or folder cannot be had).
  explicit ChildProcess(const ChildSetup& setup);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  std::int64_t StartNs() const { return startNs_; }
  void Signal(int signal) const;
  // Its end, or none if it is still running after `timeout`.
  std::optional<ChildEnd> WaitForEnd(std::chrono::milliseconds timeout);
  // Its end; a program still running after `limit` is killed (TimedOut).
  ChildEnd Wait(std::chrono::milliseconds limit = std::chrono::minutes(10));
  bool Running();

 private:
  pid_t pid_ = -1;
  int ending_ = -1;          // readable once the program has ended
  void* process_ = nullptr;  // Windows: the process's handle
  std::int64_t startNs_ = 0;
  std::optional<ChildEnd> end_;
};

// Runs a program to its end; killed when still running after `limit`.
ChildEnd RunProgram(const ChildSetup& setup, std::chrono::milliseconds limit);

// Starts a program that its caller ends and waits for itself (a display
// server that outlives a test's programs): its process id.
pid_t StartProgram(const ChildSetup& setup);

}  // namespace tolvar::testing
