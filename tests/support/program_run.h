// Runs the whole program on the headless host in a folder, in virtual time.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "host/headless/headless_host.h"
#include "machine/machine.h"

namespace tolvar::testing {

struct ProgramRun {
  int Status = -1;
  std::string Console;
};

struct RunSetup {
  MachineConfig Config;
  HeadlessOptions Options;
  // Called with the host and the machine before the program starts.
  std::function<void(HeadlessHost&, Machine&)> Prepare;
  // Called with the machine after the program ended.
  std::function<void(Machine&)> Inspect;
};

ProgramRun RunProgramIn(const std::filesystem::path& folder, std::string_view script, RunSetup setup = {});

}  // namespace tolvar::testing
