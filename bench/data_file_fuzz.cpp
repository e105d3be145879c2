// data_file_fuzz: the long batch of the data-file fuzzing (see
// tests/support/data_file_fuzz.h), meant for the sanitizer build's
// tolvar-run, in parallel:
//
//   data_file_fuzz RUNNER [CASES [FIRST_SEED]]
//   data_file_fuzz --write SEED DIR      one case's files, to play it again
//
// Prints how many runs ended how; the target is that every one passed.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/data_file_fuzz.h"
#include "support/process.h"
#include "support/report.h"
#include "support/temp_dir.h"

namespace {

using namespace tolvar;
using namespace tolvar::bench;

constexpr int kDefaultCases = 2000;
// For each run by itself, not for the whole batch.
constexpr int kWallLimitSeconds = 120;

}  // namespace

int main(int argc, char** argv)
{
  if (argc < 2) Fail("usage: data_file_fuzz RUNNER [CASES [FIRST_SEED]] | --write SEED DIR");
  if (std::string(argv[1]) == "--write" && argc == 4) {
    // The seed alone picks the case, so a seed from the batch's list of failures is enough to
    // write out the files of that run.
    const testing::FuzzCase fuzz = testing::MakeFuzzCase(std::stoull(argv[2]));
    const std::filesystem::path dir = argv[3];
    std::filesystem::create_directories(dir);
    testing::WriteFileBytes(dir / "TOLVAR.DAT", fuzz.DataFile);
    testing::WriteFileBytes(dir / "script.txt", fuzz.Script);
    std::printf("cd %s && tolvar-run --seed %llu --script script.txt\n", dir.c_str(),
                static_cast<unsigned long long>(fuzz.Seed));
    return 0;
  }
  const std::filesystem::path runner = argv[1];
  const int cases = argc > 2 ? std::stoi(argv[2]) : kDefaultCases;
  // Cases take consecutive seeds: CASES 100 with FIRST_SEED 500 runs 500 to 599, and the defaults
  // run 1,000,000 to 1,001,999.
  const std::uint64_t first = argc > 3 ? std::stoull(argv[3]) : 1'000'000;
  const std::filesystem::path folder = FolderWithDataFile();
  // hardware_concurrency may return 0 when the count is unknown, and a single core halves to 0;
  // either way one worker is left.
  const unsigned jobs = std::max(1u, std::thread::hardware_concurrency() / 2);

  std::atomic<int> next = 0;
  // Guards `statuses`, `failures` and `slowest`, which all workers write.
  std::mutex lock;
  std::map<int, int> statuses;
  std::vector<std::string> failures;
  double slowest = 0;
  const std::int64_t start = SteadyNs();
  std::vector<std::thread> workers;
  for (unsigned job = 0; job < jobs; ++job) {
    // `job` is captured by value because the loop goes on changing it while the thread runs. The
    // rest is by reference and outlives the threads, as they are joined below.
    workers.emplace_back([&, job] {
      // Each fetch hands an index to one worker only, so no seed is run twice and a slow case does
      // not hold up the others.
      for (int i = next++; i < cases; i = next++) {
        const std::uint64_t seed = first + static_cast<std::uint64_t>(i);
        const testing::FuzzCase fuzz = testing::MakeFuzzCase(seed);
        // Each worker has a folder of its own, so runs at the same time do not touch each other's
        // files.
        const testing::FuzzVerdict verdict =
            testing::RunFuzzCase(runner, fuzz, folder / ("job" + std::to_string(job)), kWallLimitSeconds);
        // Taken only once the run is over; held any earlier, it would make the runs wait for one
        // another.
        const std::lock_guard<std::mutex> held(lock);
        ++statuses[verdict.Status];
        slowest = std::max(slowest, verdict.WallSeconds);
        if (!verdict.Passed) failures.push_back("seed " + std::to_string(seed) + ": " + verdict.Why);
      }
    });
  }
  // After this the results can be read without the lock, and no run still uses the folder removed
  // below.
  for (std::thread& worker : workers) worker.join();
  const double seconds = static_cast<double>(SteadyNs() - start) / 1e9;
  RemoveFolder(folder);

  std::string ends;
  for (const auto& [status, count] : statuses)
    ends += Format("%s%d × status %d", ends.empty() ? "" : ", ", count, status);
  ReportFigure("data-file fuzzing", Format("%d runs of %s in %.0f s on %u workers, the slowest %.1f s; %s", cases,
                                           runner.filename().c_str(), seconds, jobs, slowest, ends.c_str()));
  // Lists the first ten in the order the runs finished, which need not be seed order; the target
  // line below counts them all.
  for (std::size_t i = 0; i < failures.size() && i < 10; ++i) std::printf("  %s\n", failures[i].c_str());
  ReportTarget("data-file fuzzing, runs that crashed, hung, reported or changed the file",
               Format("%zu of %d", failures.size(), cases), "none", failures.empty());
  return 0;
}
