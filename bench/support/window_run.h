// What the window's benchmarks need around tolvar: a display server of
// their own (Xvfb), the program started with its event channel
// (TOLVAR_EVENT_FD, read by the tests' HostEventReader), and keys pressed as
// a desktop presses them (xdotool).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/host_event_reader.h"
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

// An empty renderer: tolvar's own choice; `arguments` after the program.
struct TolvarRun {
  std::unique_ptr<testing::HostEventReader> Events;
  std::unique_ptr<Process> Program;
};
TolvarRun StartTolvar(const std::filesystem::path& program, const std::filesystem::path& folder,
                      const std::string& renderer, const std::filesystem::path& errors = "/dev/null",
                      const std::vector<std::pair<std::string, std::string>>& environment = {},
                      const std::vector<std::string>& arguments = {});

// xdotool on $DISPLAY: focuses tolvar's window and presses the keys.
void PressKeys(const std::vector<std::string>& keysyms);

}  // namespace tolvar::bench
