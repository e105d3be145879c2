#include "host/common/crisp_scaling.h"

#include <algorithm>
#include <cstring>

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

void ScaleCrisp(const ArgbPicture& source, int scaleX, int scaleY, std::uint32_t* output, int width, int height,
                int pitchPixels)
{
  if (width <= 0 || height <= 0) return;
  const std::vector<AxisSample> columns = SampleAxis(source.Width, scaleX, width);
  const std::vector<AxisSample> rows = SampleAxis(source.Height, scaleY, height);
  std::vector<std::uint32_t> mixedRow(static_cast<std::size_t>(source.Width));
  const auto sourceRow = [&](int y) { return source.Pixels.data() + static_cast<std::ptrdiff_t>(y) * source.Width; };

  const AxisSample* previous = nullptr;
  std::uint32_t* previousOut = nullptr;
  for (int y = 0; y < height; ++y) {
    const AxisSample& row = rows[static_cast<std::size_t>(y)];
    std::uint32_t* out = output + static_cast<std::ptrdiff_t>(y) * pitchPixels;
    if (previous != nullptr && previous->First == row.First && previous->Second == row.Second &&
        previous->Weight == row.Weight) {
      std::memcpy(out, previousOut, static_cast<std::size_t>(width) * sizeof(std::uint32_t));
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
    for (int x = 0; x < width; ++x) {
      const AxisSample& column = columns[static_cast<std::size_t>(x)];
      out[x] =
          column.Weight == 0 ? line[column.First] : BlendArgb(line[column.First], line[column.Second], column.Weight);
    }
    previous = &row;
    previousOut = out;
  }
}

}  // namespace tolvar
