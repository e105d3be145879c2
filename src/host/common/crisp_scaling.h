// The picture's enlargement done on the CPU, for renderers that have no
// graphics processor behind them (SDL's software renderer), where SDL's own
// smooth scaling of a large texture costs more than the rest of a frame.
//
// The result is the one the graphics processor gives: the 320 × 200
// picture enlarged by whole multiples with nearest sampling, then that
// sampled linearly, at pixel centres, into the place. Only pixels on the
// border between two screen pixels mix two colours; all others are copies,
// so each output row is worked out once and copied while it repeats.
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

inline constexpr int kBlendWeightOne = 256;

// Mixes two 0xAARRGGBB colours, `weight`/256 of the second.
constexpr std::uint32_t BlendArgb(std::uint32_t first, std::uint32_t second, int weight)
{
  std::uint32_t mixed = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const int a = static_cast<int>((first >> shift) & 0xFF);
    const int b = static_cast<int>((second >> shift) & 0xFF);
    const int channel = (a * (kBlendWeightOne - weight) + b * weight + kBlendWeightOne / 2) / kBlendWeightOne;
    mixed |= static_cast<std::uint32_t>(channel) << shift;
  }
  return mixed;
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
  // pixel (0, 0) is at `output`, rows `pitchPixels` apart.
  void Scale(const ArgbPicture& source, std::uint32_t* output, int pitchPixels, const PixelRect& area) const;

 private:
  std::vector<AxisSample> columns_;
  std::vector<AxisSample> rows_;
  mutable std::vector<std::uint32_t> mixedRow_;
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
