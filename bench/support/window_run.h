// What the window's benchmarks need around tolvar: a display server of
// their own (Xvfb), the program started with its event channel
// (TOLVAR_EVENT_FD: start, clock, key-wait, present), and keys pressed as
// a desktop presses them (xdotool).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/process.h"

namespace tolvar::bench {

// Xvfb on a free display; DISPLAY names it while this lives.
class OwnDisplay {
 public:
  OwnDisplay();
  ~OwnDisplay();
  OwnDisplay(const OwnDisplay&) = delete;
  OwnDisplay& operator=(const OwnDisplay&) = delete;
  const std::string& Name() const { return name_; }
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

struct HostEvent {
  std::string What;  // start, clock, key-wait, present, pause, resume, ...
  std::int64_t First = 0;
  std::int64_t Second = 0;
  std::int64_t SeenNs = 0;  // when the benchmark read it
};

// The reading end of a pipe the program writes its events to.
class EventPipe {
 public:
  EventPipe();
  ~EventPipe();
  EventPipe(const EventPipe&) = delete;
  EventPipe& operator=(const EventPipe&) = delete;
  int WriteEnd() const { return writeEnd_; }
  void CloseWriteEnd();
  // The next event, none after `timeoutMs` or at the program's end.
  std::optional<HostEvent> Next(std::int64_t timeoutMs);
  // Reads on until the next key-wait.
  bool UntilKeyWait(std::int64_t timeoutMs);
  // Reads what has come, for `forMs`.
  void Drain(std::int64_t forMs);
  const std::vector<HostEvent>& Seen() const { return seen_; }

 private:
  int readEnd_ = -1;
  int writeEnd_ = -1;
  std::string pending_;
  std::vector<HostEvent> seen_;
};

// An empty renderer: tolvar's own choice.
struct TolvarRun {
  std::unique_ptr<EventPipe> Events;
  std::unique_ptr<Process> Program;
};
TolvarRun StartTolvar(const std::filesystem::path& program, const std::filesystem::path& folder,
                      const std::string& renderer, const std::filesystem::path& errors = "/dev/null",
                      const std::vector<std::pair<std::string, std::string>>& environment = {});

// xdotool on $DISPLAY: focuses tolvar's window and presses the keys.
void PressKeys(const std::vector<std::string>& keysyms);

// Where machine time 0 fell on the steady clock for an event: by the last
// `start`, `clock` or `resume` before it.
std::int64_t MachineZeroBefore(const std::vector<HostEvent>& events, std::size_t index);

}  // namespace tolvar::bench
