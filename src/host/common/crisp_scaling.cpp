/*
 * Enlarges a picture by whole factors and fits the result to the output size without ever building
 * the enlarged picture. SampleAxis works out, for each axis, which two source positions an output
 * pixel reads and how they mix; CrispScaler keeps these tables and groups equal columns into runs.
 * OutputOf maps a source area to the output pixels that read it, and Scale fills such an area row
 * by row. ScaleCrispPart joins the two for a changed area.
 */
#include "host/common/crisp_scaling.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace tolvar {

// Example: 2 source pixels, scale 2, 3 output pixels. The enlarged length is 4 and the positions
// are 1, 9 and 17 sixths. Output 0 falls between enlarged pixels 0 and 1, both source 0; output 1
// lies halfway between 1 and 2, so it mixes source 0 and 1 about equally; output 2 falls between 2
// and 3, both source 1.
std::vector<AxisSample> SampleAxis(int sourceLength, int wholeScale, int outputLength)
{
  std::vector<AxisSample> samples(static_cast<std::size_t>(std::max(outputLength, 0)));
  const std::int64_t enlarged = static_cast<std::int64_t>(sourceLength) * wholeScale;
  const std::int64_t twiceOutput = 2 * static_cast<std::int64_t>(outputLength);
  for (int o = 0; o < outputLength; ++o) {
    // The centre of output pixel o in enlarged pixels, less half a pixel:
    // ((2o + 1) × enlarged − output) / (2 × output).
    const std::int64_t position = (2 * static_cast<std::int64_t>(o) + 1) * enlarged - outputLength;
    std::int64_t first = 0;
    std::int64_t weight = 0;
    // When the output is longer than the enlarged source, the first positions are negative; they
    // keep first and weight at 0 and so show the first source pixel.
    if (position > 0) {
      first = position / twiceOutput;
      // Adding outputLength, half the divisor, rounds the weight to the nearest step. It can
      // therefore reach kBlendWeightOne, which is turned into a plain read of the second pixel
      // below.
      weight = ((position % twiceOutput) * kBlendWeightOne + outputLength) / twiceOutput;
    }
    std::int64_t second = std::min(first + 1, enlarged - 1);
    first = std::min(first, enlarged - 1);
    if (weight == kBlendWeightOne) {
      first = second;
      weight = 0;
    }
    AxisSample& sample = samples[static_cast<std::size_t>(o)];
    sample.First = static_cast<int>(first / wholeScale);
    sample.Second = static_cast<int>(second / wholeScale);
    // Two enlarged pixels cut from the same source pixel need no mixing. Unmixed samples all end
    // with Second equal to First, so SameSample finds them equal and OutputSpan does not count a
    // pixel that is not read.
    sample.Weight = sample.First == sample.Second ? 0 : static_cast<int>(weight);
    if (sample.Weight == 0) sample.Second = sample.First;
  }
  return samples;
}

namespace {

// The output pixels [begin, end) that sample any source pixel in
// [first, last]; both ends of the samples rise with the output.
std::pair<int, int> OutputSpan(const std::vector<AxisSample>& samples, int first, int last)
{
  const auto begin = std::partition_point(samples.begin(), samples.end(),
                                          [&](const AxisSample& sample) { return sample.Second < first; });
  const auto end =
      std::partition_point(begin, samples.end(), [&](const AxisSample& sample) { return sample.First <= last; });
  return {static_cast<int>(begin - samples.begin()), static_cast<int>(end - samples.begin())};
}

// The longest run (an enlargement of up to 8 times) filled as one block.
constexpr int kShortRun = 8;

// Writes kShortRun pixels whatever the run's length, so the caller must make sure that many fit.
void FillBlock(std::uint32_t* to, std::uint32_t colour)
{
  std::array<std::uint32_t, kShortRun> block;
  block.fill(colour);
  std::memcpy(to, block.data(), sizeof block);
}

bool SameSample(const AxisSample& a, const AxisSample& b)
{
  return a.First == b.First && a.Second == b.Second && a.Weight == b.Weight;
}

}  // namespace

CrispScaler::CrispScaler(int sourceWidth, int sourceHeight, int scaleX, int scaleY, int width, int height)
    : columns_(SampleAxis(sourceWidth, scaleX, width)), rows_(SampleAxis(sourceHeight, scaleY, height))
{
  // Neighbouring columns with the same sample share one run. The runs cover the width in order and
  // without gaps, which the searches in Scale and its overlapping block writes rely on.
  for (int x = 0; x < Width(); ++x) {
    const AxisSample& sample = columns_[static_cast<std::size_t>(x)];
    if (!runs_.empty() && SameSample(runs_.back().Sample, sample)) {
      ++runs_.back().End;
    } else {
      runs_.push_back({x, x + 1, sample});
    }
  }
}

// An output pixel that mixes a source pixel of the area with one outside it is included, since
// either of its two samples is enough.
PixelRect CrispScaler::OutputOf(const PixelRect& source) const
{
  if (source.Empty() || columns_.empty() || rows_.empty()) return {};
  const auto [left, right] = OutputSpan(columns_, source.X, source.X + source.Width - 1);
  const auto [top, bottom] = OutputSpan(rows_, source.Y, source.Y + source.Height - 1);
  return {left, top, right - left, bottom - top};
}

void CrispScaler::Scale(const ArgbPicture& source, std::uint32_t* output, int pitchPixels, const PixelRect& area) const
{
  // The area is clipped to the output, so a caller may pass one that reaches past its edges.
  const int left = std::max(area.X, 0);
  const int right = std::min(area.X + area.Width, Width());
  const int top = std::max(area.Y, 0);
  const int bottom = std::min(area.Y + area.Height, Height());
  if (left >= right || top >= bottom) return;
  const auto sourceRow = [&](int y) { return source.Pixels.data() + static_cast<std::ptrdiff_t>(y) * source.Width; };
  // The source columns these output columns read.
  const int firstColumn = columns_[static_cast<std::size_t>(left)].First;
  // Second is never below First and neither falls from left to right, so this is the last source
  // column needed.
  const int lastColumn = columns_[static_cast<std::size_t>(right - 1)].Second;
  // The runs these output columns are in.
  const auto firstRun =
      std::partition_point(runs_.begin(), runs_.end(), [&](const ColumnRun& run) { return run.End <= left; });
  const auto endRun =
      std::partition_point(firstRun, runs_.end(), [&](const ColumnRun& run) { return run.Begin < right; });
  // A row of the source mixed with the one below, one for each thread.
  thread_local std::vector<std::uint32_t> mixedRow;
  // The buffer only grows and is kept between calls, so later calls seldom allocate.
  if (mixedRow.size() < static_cast<std::size_t>(source.Width)) mixedRow.resize(static_cast<std::size_t>(source.Width));

  const AxisSample* previous = nullptr;
  const std::uint32_t* previousOut = nullptr;
  for (int y = top; y < bottom; ++y) {
    const AxisSample& row = rows_[static_cast<std::size_t>(y)];
    std::uint32_t* out = output + static_cast<std::ptrdiff_t>(y) * pitchPixels;
    // Equal row samples give equal pixels, so the finished row above is copied. Only the columns
    // of the area are copied, as the others were not written by this call.
    if (previous != nullptr && SameSample(*previous, row)) {
      std::memcpy(out + left, previousOut + left, static_cast<std::size_t>(right - left) * sizeof(std::uint32_t));
      previousOut = out;
      continue;
    }
    const std::uint32_t* line = sourceRow(row.First);
    // Rows are mixed first, and only over the columns needed; the runs below then mix columns from
    // that single line.
    if (row.Weight != 0) {
      const std::uint32_t* below = sourceRow(row.Second);
      for (int x = firstColumn; x <= lastColumn; ++x) {
        mixedRow[static_cast<std::size_t>(x)] = BlendArgb(line[x], below[x], row.Weight);
      }
      line = mixedRow.data();
    }
    std::uint32_t* const rowEnd = out + right;
    for (auto run = firstRun; run != endRun; ++run) {
      const AxisSample& column = run->Sample;
      const std::uint32_t colour =
          column.Weight == 0 ? line[column.First] : BlendArgb(line[column.First], line[column.Second], column.Weight);
      // The first and last runs may reach outside the area, so each run is cut to it.
      std::uint32_t* const from = out + std::max(run->Begin, left);
      std::uint32_t* const to = out + std::min(run->End, right);
      // The second test keeps the block inside the area. With an area of columns 0 to 9 and runs
      // of 3, the run at 0 writes 0 to 7, but the one at 3 would reach column 10 and is filled
      // exactly.
      if (to - from <= kShortRun && from + kShortRun <= rowEnd) {
        // A short run in one store of a whole block; what it writes past
        // its end, the runs after it write again.
        FillBlock(from, colour);
      } else {
        std::fill(from, to, colour);
      }
    }
    previous = &row;
    previousOut = out;
  }
}

void ScaleCrisp(const ArgbPicture& source, int scaleX, int scaleY, std::uint32_t* output, int width, int height,
                int pitchPixels)
{
  ScaleCrispPart(source, scaleX, scaleY, output, width, height, pitchPixels,
                 PixelRect{0, 0, source.Width, source.Height});
}

PixelRect ScaleCrispPart(const ArgbPicture& source, int scaleX, int scaleY, std::uint32_t* output, int width,
                         int height, int pitchPixels, PixelRect changed)
{
  // An empty result tells the caller that no output pixel was written.
  if (width <= 0 || height <= 0 || changed.Empty()) return {};
  const CrispScaler scaler(source.Width, source.Height, scaleX, scaleY, width, height);
  const PixelRect area = scaler.OutputOf(changed);
  if (area.Empty()) return {};
  scaler.Scale(source, output, pitchPixels, area);
  return area;
}

}  // namespace tolvar
