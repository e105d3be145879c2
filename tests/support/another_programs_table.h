// The data file as another program on it leaves it behind a running one's
// back: its best-score table changed, and its time of change set a day
// back, so that the running program's own write of the file can be seen.
// ShutDown keeps that table (it has no new entries of its own to place)
// and writes it again.
#pragma once

#include <filesystem>
#include <string>

namespace tolvar::testing {

// The file's bytes afterwards.
std::string PutAnotherProgramsTable(const std::filesystem::path& dataFile);
// Whether the file was written after PutAnotherProgramsTable.
bool WrittenAgain(const std::filesystem::path& dataFile);

}  // namespace tolvar::testing
