// A bounded batch of the data-file fuzzing (data_file_fuzz.h): a hundred
// cases, each its own test, run by the sanitizer build in CI. bench/run
// runs a long batch.
#include <gtest/gtest.h>

#include "support/data_file_fuzz.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

constexpr int kCases = 100;
// Far more than a case takes even under the sanitizers (about a second).
constexpr int kWallLimitSeconds = 120;

class DataFileFuzz : public ::testing::TestWithParam<int> {};

TEST_P(DataFileFuzz, ARunEndsWellWithinItsBound)
{
  const FuzzCase fuzz = MakeFuzzCase(static_cast<std::uint64_t>(GetParam()));
  const TempDir dir;
  const FuzzVerdict verdict = RunFuzzCase(TOLVAR_RUN_PATH, fuzz, dir / "run", kWallLimitSeconds);
  EXPECT_TRUE(verdict.Passed) << verdict.Why << "\nscript:\n" << fuzz.Script;
}

INSTANTIATE_TEST_SUITE_P(Cases, DataFileFuzz, ::testing::Range(1, kCases + 1),
                         [](const ::testing::TestParamInfo<int>& seed) { return "Seed" + std::to_string(seed.param); });

}  // namespace
}  // namespace tolvar::testing
