// Runs the tolvar-run program in a folder, its standard error joined to
// its output.
#pragma once

#include <string>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace tolvar::testing {

struct RunnerResult {
  int Status;
  std::string Output;
};

// A run still going after `killAfterSeconds` (0: ten minutes) is killed
// and reported with status -1, as is one that a signal ended.
RunnerResult RunRunner(const TempDir& folder, const ArgumentList& arguments, int killAfterSeconds = 0);

}  // namespace tolvar::testing
