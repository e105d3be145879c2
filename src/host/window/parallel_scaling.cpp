#include "host/window/parallel_scaling.h"

#include <algorithm>

namespace tolvar {

namespace {

// Below this many output pixels an area is scaled on this thread alone.
constexpr std::int64_t kSharedFromPixels = 128 * 1024;
// Bands enough that a helper woken late still takes a share; each band's
// first row is worked out again, not copied from the band above.
constexpr int kBands = 16;
constexpr int kLeastBandRows = 16;
constexpr int kBandShift = 32;
constexpr std::uint64_t kBandMask = (std::uint64_t{1} << kBandShift) - 1;

}  // namespace

ParallelScaler::ParallelScaler() : helper_([this] { Help(); })
{
  // The helper runs once before the first frame needs it.
  Post(0);
}

ParallelScaler::~ParallelScaler()
{
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    ++posts_;
  }
  posted_.notify_one();
  helper_.join();
}

void ParallelScaler::Post(int bands)
{
  {
    const std::lock_guard lock(mutex_);
    bandsDone_ = 0;
    work_.store(static_cast<std::uint64_t>(bands) << kBandShift, std::memory_order_release);
    ++posts_;
  }
  posted_.notify_one();
}

void ParallelScaler::Scale(const CrispScaler& scaler, const ArgbPicture& source, std::uint32_t* output, int pitchPixels,
                           const PixelRect& area)
{
  if (static_cast<std::int64_t>(area.Width) * area.Height < kSharedFromPixels) {
    scaler.Scale(source, output, pitchPixels, area);
    return;
  }
  const int bandRows = std::max(kLeastBandRows, (area.Height + kBands - 1) / kBands);
  const int bands = (area.Height + bandRows - 1) / bandRows;
  job_ = {&scaler, source, output, pitchPixels, area, bandRows};
  Post(bands);
  while (TakeBand(false)) {}
  // The helper's last band, if it took one.
  std::unique_lock lock(mutex_);
  bandDone_.wait(lock, [&] { return bandsDone_ == bands; });
}

bool ParallelScaler::TakeBand(bool helper)
{
  const std::uint64_t taken = work_.fetch_add(1, std::memory_order_acq_rel);
  const auto band = static_cast<int>(taken & kBandMask);
  if (band >= static_cast<int>(taken >> kBandShift)) return false;
  const int top = job_.Area.Y + band * job_.BandRows;
  const int rows = std::min(job_.BandRows, job_.Area.Y + job_.Area.Height - top);
  job_.Scaler->Scale(job_.Source, job_.Output, job_.PitchPixels, {job_.Area.X, top, job_.Area.Width, rows});
  if (helper) helperBands_.fetch_add(1, std::memory_order_relaxed);
  {
    const std::lock_guard lock(mutex_);
    ++bandsDone_;
  }
  bandDone_.notify_one();
  return true;
}

void ParallelScaler::Help()
{
  std::uint32_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      posted_.wait(lock, [&] { return posts_ != seen; });
      seen = posts_;
      if (stopping_) return;
    }
    while (TakeBand(true)) {}
  }
}

}  // namespace tolvar
