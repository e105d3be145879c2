// An indexed picture being drawn: one colour register number a pixel, row by
// row. Drawing outside the canvas is dropped, so shapes may overhang.
#pragma once

#include <cstdint>
#include <vector>

namespace tolvar::art {

class Canvas {
 public:
  Canvas(int width, int height, std::uint8_t fill = 0);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

  std::uint8_t At(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, std::uint8_t colour)
  {
    if (Inside(x, y)) pixels_[Index(x, y)] = colour;
  }

  // Inclusive bounds.
  void FillRect(int x1, int y1, int x2, int y2, std::uint8_t colour);
  void FrameRect(int x1, int y1, int x2, int y2, std::uint8_t colour);
  // A raised (or, swapped, sunken) edge of one pixel: light top and left,
  // dark bottom and right.
  void Bevel(int x1, int y1, int x2, int y2, std::uint8_t light, std::uint8_t dark);
  void Line(int x1, int y1, int x2, int y2, std::uint8_t colour);
  void FillCircle(int cx, int cy, int radius, std::uint8_t colour);

  const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

 private:
  std::size_t Index(int x, int y) const
  {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  }

  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

// Ordered (Bayer 4 × 4) dithering: the threshold 0..15 of a pixel, for
// blending between two neighbouring colours without noise.
int BayerThreshold(int x, int y);

}  // namespace tolvar::art
