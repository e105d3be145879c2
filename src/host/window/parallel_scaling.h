// The window's enlargement of a large area (a fade's frame, a whole
// redraw) on two threads at once: this one and a helper, each taking bands
// of rows in turn, so that a frame is drawn in about half the time. The
// helper is started (and has run once) when the window opens, so the first
// fade does not wait for it; when it wakes late (a busy machine), this
// thread takes the bands it has not begun, so a frame never waits for more
// than one band of the helper's. Small areas (a step of the game) are
// scaled here alone: waking the helper would cost more than it saves.
//
// The page has no threads; it scales with CrispScaler alone.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "host/common/crisp_scaling.h"

namespace tolvar {

class ParallelScaler {
 public:
  ParallelScaler();
  ~ParallelScaler();
  ParallelScaler(const ParallelScaler&) = delete;
  ParallelScaler& operator=(const ParallelScaler&) = delete;

  // As CrispScaler::Scale, and done when it returns.
  void Scale(const CrispScaler& scaler, const ArgbPicture& source, std::uint32_t* output, int pitchPixels,
             const PixelRect& area);

  // The bands done on the helper thread so far (for tests).
  std::uint64_t HelperBands() const { return helperBands_.load(std::memory_order_relaxed); }

 private:
  struct Job {
    const CrispScaler* Scaler = nullptr;
    ArgbPicture Source;
    std::uint32_t* Output = nullptr;
    int PitchPixels = 0;
    PixelRect Area;
    int BandRows = 0;
  };

  void Help();
  // Scales the next band not yet taken; false when none was left.
  bool TakeBand(bool helper);
  void Post(int bands);

  Job job_;
  // The job's bands (high 32 bits) and the next band to take (low 32
  // bits) in one word: a thread that takes a band learns in the same step
  // whether it belongs to the job, and reads the job only when it does.
  std::atomic<std::uint64_t> work_{0};
  // The waits go through a mutex and condition variables, not atomic
  // waits: where the system has no futex (Windows), GCC 12's standard
  // library can leave an atomic wait asleep after its notify.
  std::mutex mutex_;
  std::condition_variable posted_;
  std::condition_variable bandDone_;
  int bandsDone_ = 0;        // under mutex_
  std::uint32_t posts_ = 0;  // under mutex_: one more for each job, and to stop
  bool stopping_ = false;    // under mutex_
  std::atomic<std::uint64_t> helperBands_{0};
  std::thread helper_;
};

}  // namespace tolvar
