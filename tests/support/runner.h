// Runs the tolvar-run program in a folder, its standard error joined to
// its output.
#pragma once

#include <string>

#include "support/temp_dir.h"

namespace tolvar::testing {

struct RunnerResult {
  int Status;
  std::string Output;
};

// A run still going after `killAfterSeconds` (0: no limit) is killed and
// reported with status -1.
RunnerResult RunRunner(const TempDir& folder, const std::string& arguments, int killAfterSeconds = 0);

}  // namespace tolvar::testing
