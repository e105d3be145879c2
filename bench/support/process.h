// Programs a benchmark starts and watches from outside: their end and peak
// memory (run_program.h) and their CPU time, as the kernel counts them.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "support/run_program.h"

namespace tolvar::bench {

// Programs are started and watched as the tests do it (run_program.h).
using testing::ChildSetup;
using Process = testing::ChildProcess;
using ProcessEnd = testing::ChildEnd;
using testing::SteadyNs;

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
