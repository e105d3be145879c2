// Pictures of what the display shows.
#pragma once

#include "imaging/images.h"
#include "machine/host.h"

namespace tolvar {

// 320 × 200, one pixel per screen byte, each 6-bit value v widened to
// (v << 2) | (v >> 4). The text mode shows black.
RgbImage RenderDisplay(const DisplayFrame& frame);

// The same picture scaled to width × height by nearest sampling.
RgbImage ScaleImage(const RgbImage& image, int width, int height);

}  // namespace tolvar
