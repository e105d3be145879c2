/*
 * Runs the program to its end with both output streams sent to one file, then returns its exit
 * status with that file's bytes.
 */
#include "support/runner.h"

namespace tolvar::testing {

namespace {

constexpr auto kLongestRun = std::chrono::minutes(10);

}  // namespace

RunnerResult RunRunner(const TempDir& folder, const ArgumentList& arguments, int killAfterSeconds)
{
  // Kept apart from `folder`, so the output file does not appear among the files of the run.
  const TempDir capture;
  ChildSetup setup;
  setup.Arguments = {TOLVAR_RUN_PATH};
  setup.Arguments.insert(setup.Arguments.end(), arguments.Each().begin(), arguments.Each().end());
  setup.Folder = folder.Path();
  setup.Output = capture / "output.txt";
  setup.Errors = setup.Output;
  const auto limit = killAfterSeconds > 0 ? std::chrono::seconds(killAfterSeconds) : kLongestRun;
  const ChildEnd end = RunProgram(setup, limit);
  return {end.Status, ReadFileBytes(capture / "output.txt")};
}

}  // namespace tolvar::testing
