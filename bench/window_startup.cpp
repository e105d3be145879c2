// window_startup: tolvar's start-up under Xvfb, from exec to its first
// presented frame (target under 50 ms, on tolvar's own choice of renderer
// and on SDL's software renderer), and the window's peak memory (target
// under 40 MB on the path where the picture is drawn on the CPU: tolvar's
// own choice where there is no GPU). Each the median of a few runs.
//
//   window_startup [SANITIZED_TOLVAR]
//
// With the sanitizer build's tolvar it also runs that to the menu and out
// on tolvar's own choice: the target is exit status 0 without a report
// (LeakSanitizer reported what the OpenGL driver drawn on the CPU left).
#include <signal.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/report.h"
#include "support/temp_dir.h"
#include "support/window_run.h"

namespace {

using namespace tolvar::bench;

constexpr double kStartupTargetMs = 50;
constexpr long kPeakTargetKb = 40 * 1024;
constexpr int kRuns = 5;

std::string Label(const std::string& renderer) { return renderer.empty() ? "tolvar's choice" : renderer; }

struct Start {
  double FirstFrameMs = 0;
  long PeakKb = 0;
};

Start StartOnce(const std::filesystem::path& folder, const std::string& renderer)
{
  TolvarRun run = StartTolvar(TOLVAR_PATH, folder, renderer);
  std::int64_t firstPresent = -1;
  while (const std::optional<tolvar::testing::HostEvent> event = run.Events->Next(std::chrono::milliseconds(30'000))) {
    if (event->What == "present" && firstPresent < 0) firstPresent = event->SteadyNs;
    if (event->What == "key-wait") break;
  }
  if (firstPresent < 0) Fail("tolvar presented no frame");
  run.Program->Signal(SIGTERM);
  const ProcessEnd end = run.Program->Wait(std::chrono::seconds(30));
  if (end.Status != 0) Fail("tolvar ended with status " + std::to_string(end.Status));
  return {static_cast<double>(firstPresent - run.Program->StartNs()) / 1e6, end.PeakKb};
}

void MeasureStartUp(const std::filesystem::path& folder, const std::string& renderer)
{
  std::vector<double> times;
  std::vector<long> peaks;
  for (int i = 0; i < kRuns; ++i) {
    const Start start = StartOnce(folder, renderer);
    times.push_back(start.FirstFrameMs);
    peaks.push_back(start.PeakKb);
  }
  std::sort(times.begin(), times.end());
  std::sort(peaks.begin(), peaks.end());
  const double median = times[times.size() / 2];
  const double peakMb = static_cast<double>(peaks[peaks.size() / 2]) / 1024;
  const std::string what = "window, " + Label(renderer);
  ReportTarget(what + ", exec to the first presented frame",
               Format("%.1f ms (median of %d, %.1f to %.1f)", median, kRuns, times.front(), times.back()),
               Format("under %.0f ms", kStartupTargetMs), median < kStartupTargetMs);
  const std::string memory = Format("%.1f MB (median of %d)", peakMb, kRuns);
  if (renderer.empty()) {
    ReportTarget(what + ", peak memory (drawn on the CPU here)", memory, Format("under %ld MB", kPeakTargetKb / 1024),
                 peaks[peaks.size() / 2] < kPeakTargetKb);
  } else {
    ReportFigure(what + ", peak memory", memory);
  }
}

void MeasureSanitized(const std::filesystem::path& folder, const std::filesystem::path& program)
{
  const std::filesystem::path errors = folder / "sanitized-errors.txt";
  // The window tests' suppressions: libdbus keeps what SDL opened until the
  // process ends.
  TolvarRun run =
      StartTolvar(program, folder, "", errors, {{"LSAN_OPTIONS", "suppressions=" TOLVAR_LEAK_SUPPRESSIONS}});
  if (!run.Events->NextKeyWait(std::chrono::milliseconds(60'000))) Fail("the sanitized tolvar did not reach the menu");
  PressKeys({"d"});
  const ProcessEnd end = run.Program->Wait(std::chrono::seconds(60));
  const std::string report = ReadText(errors);
  const bool leak = report.find("LeakSanitizer") != std::string::npos;
  const bool other =
      report.find("Sanitizer") != std::string::npos || report.find("runtime error:") != std::string::npos;
  std::string summary = "no report";
  if (const std::size_t at = report.find("SUMMARY:"); at != std::string::npos) {
    summary = report.substr(at, report.find('\n', at) - at);
  }
  ReportTarget("sanitizer build of tolvar, tolvar's choice, to the menu and out",
               Format("exit status %d, %s", end.Status, summary.c_str()), "status 0 without a report",
               end.Status == 0 && !leak && !other);
}

}  // namespace

int main(int argc, char** argv)
{
  OwnDisplay display;
  ReportFigure("display", display.Name() + ", load " + ReadText("/proc/loadavg").substr(0, 14));
  const std::filesystem::path folder = FolderWithDataFile();
  for (const std::string renderer : {"", "software"}) MeasureStartUp(folder, renderer);
  if (argc > 1) MeasureSanitized(folder, argv[1]);
  RemoveFolder(folder);
  return 0;
}
