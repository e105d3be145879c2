// Fuzzing the data file from outside: data files of the right length with
// random and mutated content, each played by tolvar-run with a random
// script (menu keys, games steered at random, pauses, names typed, quits
// at random moments). A run passes when it ends by itself within its time
// bound with status 0 or a runtime error of the machine's table, with no
// sanitizer report and no byte outside the best-score table changed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tolvar::testing {

struct FuzzCase {
  std::string DataFile;  // 869,272 bytes
  std::string Script;
  std::uint64_t Seed = 0;  // the run's --seed
};

// The case of one seed: the same seed, the same case.
FuzzCase MakeFuzzCase(std::uint64_t seed);

struct FuzzVerdict {
  bool Passed = false;
  std::string Why;  // when it did not
  int Status = -1;
  double WallSeconds = 0;
};

// Plays the case with the tolvar-run at `runner` in `folder` (emptied
// first), killing it after `wallLimitSeconds`.
FuzzVerdict RunFuzzCase(const std::filesystem::path& runner, const FuzzCase& fuzz, const std::filesystem::path& folder,
                        int wallLimitSeconds);

}  // namespace tolvar::testing
