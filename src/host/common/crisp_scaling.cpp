#include "host/common/crisp_scaling.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace tolvar {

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
    if (position > 0) {
      first = position / twiceOutput;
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
    sample.Weight = sample.First == sample.Second ? 0 : static_cast<int>(weight);
    if (sample.Weight == 0) sample.Second = sample.First;
  }
  return samples;
}

namespace {

// The first and one past the last output pixel whose samples touch source
// pixels first..last - 1; an empty span when none does.
std::pair<int, int> OutputSpan(const std::vector<AxisSample>& samples, int first, int last)
{
  int begin = -1;
  int end = -1;
  for (int o = 0; o < static_cast<int>(samples.size()); ++o) {
    const AxisSample& sample = samples[static_cast<std::size_t>(o)];
    if (sample.Second >= first && sample.First < last) {
      if (begin < 0) begin = o;
      end = o + 1;
    }
  }
  return begin < 0 ? std::pair{0, 0} : std::pair{begin, end};
}

}  // namespace

void ScaleCrisp(const ArgbPicture& source, int scaleX, int scaleY, std::uint32_t* output, int width, int height,
                int pitchPixels)
{
  ScaleCrispPart(source, scaleX, scaleY, output, width, height, pitchPixels,
                 PixelRect{0, 0, source.Width, source.Height});
}

PixelRect ScaleCrispPart(const ArgbPicture& source, int scaleX, int scaleY, std::uint32_t* output, int width,
                         int height, int pitchPixels, PixelRect changed)
{
  if (width <= 0 || height <= 0 || changed.Width <= 0 || changed.Height <= 0) return {};
  const std::vector<AxisSample> columns = SampleAxis(source.Width, scaleX, width);
  const std::vector<AxisSample> rows = SampleAxis(source.Height, scaleY, height);
  const auto [left, right] = OutputSpan(columns, changed.X, changed.X + changed.Width);
  const auto [top, bottom] = OutputSpan(rows, changed.Y, changed.Y + changed.Height);
  if (left == right || top == bottom) return {};
  std::vector<std::uint32_t> mixedRow(static_cast<std::size_t>(source.Width));
  const auto sourceRow = [&](int y) { return source.Pixels.data() + static_cast<std::ptrdiff_t>(y) * source.Width; };
  const std::size_t rowBytes = static_cast<std::size_t>(right - left) * sizeof(std::uint32_t);

  const AxisSample* previous = nullptr;
  std::uint32_t* previousOut = nullptr;
  for (int y = top; y < bottom; ++y) {
    const AxisSample& row = rows[static_cast<std::size_t>(y)];
    std::uint32_t* out = output + static_cast<std::ptrdiff_t>(y) * pitchPixels;
    if (previous != nullptr && previous->First == row.First && previous->Second == row.Second &&
        previous->Weight == row.Weight) {
      std::memcpy(out + left, previousOut + left, rowBytes);
      previousOut = out;
      continue;
    }
    const std::uint32_t* line = sourceRow(row.First);
    if (row.Weight != 0) {
      const std::uint32_t* below = sourceRow(row.Second);
      for (int x = 0; x < source.Width; ++x) {
        mixedRow[static_cast<std::size_t>(x)] = BlendArgb(line[x], below[x], row.Weight);
      }
      line = mixedRow.data();
    }
    for (int x = left; x < right; ++x) {
      const AxisSample& column = columns[static_cast<std::size_t>(x)];
      out[x] =
          column.Weight == 0 ? line[column.First] : BlendArgb(line[column.First], line[column.Second], column.Weight);
    }
    previous = &row;
    previousOut = out;
  }
  return {left, top, right - left, bottom - top};
}

}  // namespace tolvar
