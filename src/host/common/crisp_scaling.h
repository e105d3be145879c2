// The picture's enlargement done on the CPU, for renderers that have no
// graphics processor behind them (SDL's software renderer), where SDL's own
// smooth scaling of a large texture costs more than the rest of a frame.
//
// The result is the one the graphics processor gives: the 320 × 200
// picture enlarged by whole multiples with nearest sampling, then that
// sampled linearly, at pixel centres, into the place. Only pixels on the
// border between two screen pixels mix two colours; all others are copies,
// so each output row is worked out once and copied while it repeats, and
// each run of output columns that sample alike is filled at once.
//
// A step of the game changes a few cells: CrispScaler works out the
// samples once for a size and then scales only the output pixels that show
// a changed rectangle of the picture, the same pixels the whole would give.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tolvar {

// How one output coordinate samples the source: between source pixels
// First and Second with weight Second/256 of the second (0: a copy).
struct AxisSample {
  int First = 0;
  int Second = 0;
  int Weight = 0;
};

// For each of `outputLength` output pixels, where it samples a source of
// `sourceLength` pixels enlarged `wholeScale` times.
std::vector<AxisSample> SampleAxis(int sourceLength, int wholeScale, int outputLength);

inline constexpr int kBlendWeightBits = 8;
inline constexpr int kBlendWeightOne = 1 << kBlendWeightBits;

// Mixes two 32-bit colours channel by channel, `weight`/256 of the second,
// each channel rounded to the nearest: two channels at once, each in 16
// bits of its own (255 × 256 + 128 fits in 16, so neither spills into the
// other), the same result as four one by one.
constexpr std::uint32_t BlendArgb(std::uint32_t first, std::uint32_t second, int weight)
{
  constexpr std::uint32_t kEvenChannels = 0x00FF00FF;  // blue and red (or red and blue)
  constexpr std::uint32_t kHalves = 0x00800080;        // half of one, in each
  const auto w = static_cast<std::uint32_t>(weight);
  const std::uint32_t keep = static_cast<std::uint32_t>(kBlendWeightOne) - w;
  const std::uint32_t even =
      ((first & kEvenChannels) * keep + (second & kEvenChannels) * w + kHalves) >> kBlendWeightBits;
  const std::uint32_t odd = ((first >> 8) & kEvenChannels) * keep + ((second >> 8) & kEvenChannels) * w + kHalves;
  return (even & kEvenChannels) | (odd & ~kEvenChannels);
}

struct ArgbPicture {
  int Width = 0;
  int Height = 0;
  std::span<const std::uint32_t> Pixels;  // row by row
};

// A rectangle: X, Y its first column and row, Width × Height pixels.
struct PixelRect {
  int X = 0;
  int Y = 0;
  int Width = 0;
  int Height = 0;
  bool Empty() const { return Width <= 0 || Height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

// The enlargement of a source of one size into an output of one size,
// worked out once: what ScaleCrisp and ScaleCrispPart do, for a host that
// scales into the same place frame after frame.
class CrispScaler {
 public:
  CrispScaler() = default;
  // The source enlarged scaleX × scaleY by nearest sampling, then fitted
  // linearly into width × height.
  CrispScaler(int sourceWidth, int sourceHeight, int scaleX, int scaleY, int width, int height);

  int Width() const { return static_cast<int>(columns_.size()); }
  int Height() const { return static_cast<int>(rows_.size()); }

  // The output pixels that show any pixel of `source`, a rectangle of the
  // source; the rest of the output does not depend on it.
  PixelRect OutputOf(const PixelRect& source) const;

  // Fills the pixels of `area` (in output coordinates) of the output whose
  // pixel (0, 0) is at `output`, rows `pitchPixels` apart. Calls for areas
  // apart may run at once on different threads.
  void Scale(const ArgbPicture& source, std::uint32_t* output, int pitchPixels, const PixelRect& area) const;

 private:
  // Output columns [Begin, End) that sample alike: a run of copies of one
  // source column, or of one mix of two.
  struct ColumnRun {
    int Begin = 0;
    int End = 0;
    AxisSample Sample;
  };

  std::vector<AxisSample> columns_;
  std::vector<AxisSample> rows_;
  std::vector<ColumnRun> runs_;
};

// Fills `output` (width × height, rows `pitchPixels` apart) with `source`
// enlarged scaleX × scaleY by nearest sampling and then fitted linearly.
void ScaleCrisp(const ArgbPicture& source, int scaleX, int scaleY, std::uint32_t* output, int width, int height,
                int pitchPixels);

// The same for the part of the output that samples the source pixels in
// `changed`, where the output already holds the enlargement of a picture
// that differs from `source` only there; returns the output pixels it
// rewrote (a picture that changed a little is enlarged a little).
PixelRect ScaleCrispPart(const ArgbPicture& source, int scaleX, int scaleY, std::uint32_t* output, int width,
                         int height, int pitchPixels, PixelRect changed);

}  // namespace tolvar
