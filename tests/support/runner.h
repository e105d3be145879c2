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

RunnerResult RunRunner(const TempDir& folder, const std::string& arguments);

}  // namespace tolvar::testing
