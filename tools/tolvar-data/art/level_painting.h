// Shared tools of the level painters: cells of a jittered grid (for stones,
// cracks and facets) and hexagons.
#pragma once

#include <cstdint>

namespace tolvar::art {

// The nearest and second-nearest points of a grid of `spacing` pixels whose
// points are shifted at random within their squares.
struct VoronoiSample {
  std::uint32_t CellId;  // the nearest point's own random number
  int Nearest;           // distance to it, pixels
  int Second;            // distance to the next nearest, pixels
  int DX;                // from that point to the pixel
  int DY;
};
VoronoiSample SampleVoronoi(int x, int y, int spacing, std::uint32_t seed);

// The hexagon (flat top, `radius` from centre to corner) that holds a pixel.
struct HexSample {
  int Column;
  int Row;
  int DX;  // from its centre to the pixel
  int DY;
  int EdgeDistance;  // pixels to its nearest edge, about
};
HexSample SampleHex(int x, int y, int radius);

}  // namespace tolvar::art
