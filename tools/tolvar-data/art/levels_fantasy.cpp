// The last levels, further from home: a circuit board, a crystal cave and
// the king's hall with its carpet.
#include <cstdlib>
#include <utility>
#include <vector>

#include "tolvar-data/art/integer_math.h"
#include "tolvar-data/art/level_painting.h"
#include "tolvar-data/art/levels.h"
#include "tolvar-data/art/noise.h"

namespace tolvar::art {

void PaintCircuit(Canvas& c, PaletteBuilder& p)
{
  // The bare board seen close up: the weave of its glass fibre under the
  // lacquer and a dense, even routing of thin traces with their vias, all
  // within a few shades of one green. Nothing stands on it, so nothing
  // looks like a part to steer around.
  constexpr Ramp kBoard{16, 6};
  constexpr std::uint8_t kTrace = 22;
  constexpr std::uint8_t kTraceShade = 23;
  constexpr std::uint8_t kVia = 24;
  constexpr std::uint8_t kViaHole = 25;
  p.Ramp(kBoard.First, kBoard.Count, {3, 14, 8}, {7, 20, 11});
  p.Set(kTrace, {9, 26, 14});
  p.Set(kTraceShade, {5, 18, 10});
  p.Set(kVia, {12, 29, 16});
  p.Set(kViaHole, {3, 10, 6});
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const int weave = ((x / 2 + y / 2) % 2 == 0 ? 12 : -12);
      const int v = FractalNoise(x, y, 40, 2, 0xC12Cu) * 3 / 4 + 32 + weave;
      c.Set(x, y, RampColour(kBoard, v, x, y));
    }
  }
  // Buses of two to four parallel traces 3 pixels apart: each runs along
  // the board's axes, then bends by 45 degrees, its inner traces turning
  // first so that the bus keeps its width, with a via at both ends of every
  // trace. A bus goes only where it crosses nothing already laid, as a
  // board's one layer of copper must.
  constexpr int kSpacing = 3;
  constexpr int kAxes[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  std::vector<bool> taken(static_cast<std::size_t>(c.Width() * c.Height()), false);
  const auto free = [&](int x, int y) {
    for (int j = y - 2; j <= y + 2; ++j) {
      for (int i = x - 2; i <= x + 2; ++i) {
        if (c.Inside(i, j) && taken[static_cast<std::size_t>(j * c.Width() + i)]) return false;
      }
    }
    return true;
  };
  Scatter scatter(0x7ACEu);
  std::vector<std::vector<std::pair<int, int>>> bus;
  for (int attempt = 0; attempt < 2000; ++attempt) {
    const int x0 = scatter.Below(c.Width());
    const int y0 = scatter.Below(c.Height());
    const int axis = scatter.Below(4);
    const int side = scatter.Below(2) == 0 ? 1 : 3;  // the other traces to the left or the right
    const int ax = kAxes[axis][0];
    const int ay = kAxes[axis][1];
    const int bx = kAxes[(axis + side) % 4][0];
    const int by = kAxes[(axis + side) % 4][1];
    const int bendTowards = scatter.Below(2) == 0 ? 1 : -1;  // towards the other traces, or away
    const int dx = ax + bendTowards * bx;
    const int dy = ay + bendTowards * by;
    const int tracks = 2 + scatter.Below(3);
    const int straight = 12 + scatter.Below(40);
    const int diagonal = 6 + scatter.Below(24);
    bus.assign(static_cast<std::size_t>(tracks), {});
    bool clear = true;
    for (int t = 0; t < tracks && clear; ++t) {
      int x = x0 + bx * kSpacing * t;
      int y = y0 + by * kSpacing * t;
      const int bendAt = straight - bendTowards * t;
      for (int k = 0; k < bendAt + diagonal && clear; ++k) {
        clear = free(x, y);
        bus[static_cast<std::size_t>(t)].push_back({x, y});
        x += k < bendAt ? ax : dx;
        y += k < bendAt ? ay : dy;
      }
    }
    if (!clear) continue;
    for (const auto& trace : bus) {
      for (const auto& [x, y] : trace) {
        if (c.Inside(x, y)) taken[static_cast<std::size_t>(y * c.Width() + x)] = true;
        if (c.Inside(x + 1, y + 1) && c.At(x + 1, y + 1) < kTrace) c.Set(x + 1, y + 1, kTraceShade);
        c.Set(x, y, kTrace);
      }
      for (const auto& [px, py] : {trace.front(), trace.back()}) {
        c.Set(px - 1, py, kVia);
        c.Set(px + 1, py, kVia);
        c.Set(px, py - 1, kVia);
        c.Set(px, py + 1, kVia);
        c.Set(px, py, kViaHole);
      }
    }
  }
}

void PaintCrystals(Canvas& c, PaletteBuilder& p)
{
  // The floor of a crystal cave, ground flat: shards of crystal packed side
  // by side, all grown the same slant, each tilted its own way and so lit
  // its own shade, with a thin dark seam and a lit edge where two meet. Shards of one
  // size cover the whole floor, so they read as its surface and none as a
  // thing that stands on it.
  constexpr Ramp kShard{16, 12};
  constexpr std::uint8_t kSeam = 28;
  constexpr std::uint8_t kLitEdge = 29;
  p.Ramp(kShard.First, kShard.Count, {7, 4, 13}, {21, 16, 33});
  p.Set(kSeam, {4, 2, 9});
  p.Set(kLitEdge, {22, 18, 35});
  // Cells of a grid stretched along one diagonal: shards half as long again
  // as they are wide.
  const auto shard = [](int x, int y) { return SampleVoronoi((x + y) * 4 / 5, (y - x) * 6 / 5, 16, 0xC215u); };
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const VoronoiSample s = shard(x, y);
      // A dark seam on the pixels whose right or lower neighbour is of
      // another shard, a lit edge where the left or upper one is: each one
      // pixel wide and never broken.
      if (shard(x + 1, y).CellId != s.CellId || shard(x, y + 1).CellId != s.CellId) {
        c.Set(x, y, kSeam);
        continue;
      }
      if (shard(x - 1, y).CellId != s.CellId || shard(x, y - 1).CellId != s.CellId) {
        c.Set(x, y, kLitEdge);
        continue;
      }
      const int tiltU = static_cast<int>(s.CellId % 5) - 2;
      const int tiltV = static_cast<int>((s.CellId >> 4) % 5) - 2;
      const int tone = static_cast<int>((s.CellId >> 9) % 70);
      const int v = 64 + tone + tiltU * s.DX * 2 + tiltV * s.DY + (FractalNoise(x, y, 56, 2, 0x20C4u) - 128) / 2;
      c.Set(x, y, RampColour(kShard, v, x, y));
    }
  }
}

void PaintCarpet(Canvas& c, PaletteBuilder& p)
{
  constexpr Ramp kPile{16, 8};
  constexpr Ramp kGoldThread{24, 4};
  constexpr std::uint8_t kBorder = 28;
  p.Ramp(kPile.First, kPile.Count, {22, 3, 5}, {33, 7, 10});
  p.Ramp(kGoldThread.First, kGoldThread.Count, {28, 18, 5}, {40, 29, 9});
  p.Set(kBorder, {14, 2, 4});
  constexpr int kTile = 20;
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      // The pile: a fine weave of rows.
      const int weave = (x + y) % 2 == 0 ? 10 : -10;
      const int pile = 128 + weave + (FractalNoise(x, y, 30, 2, 0xCA29u) - 128) / 2;
      // A lattice of diamonds, each with a small rosette in its middle.
      const int u = (x + kTile / 2) % kTile - kTile / 2;
      const int v = (y + kTile / 2) % kTile - kTile / 2;
      const int diamond = std::abs(u) + std::abs(v);
      const int inBorder = x < 6 || y < 6 || x >= c.Width() - 6 || y >= c.Height() - 6;
      if (inBorder) {
        const bool thread = x == 2 || y == 2 || x == c.Width() - 3 || y == c.Height() - 3;
        c.Set(x, y, thread ? static_cast<std::uint8_t>(kGoldThread.First + 1) : kBorder);
      } else if (diamond == kTile / 2 || diamond == kTile / 2 - 1) {
        c.Set(x, y, RampColour(kGoldThread, pile - 40, x, y));
      } else if (diamond <= 2) {
        c.Set(x, y, static_cast<std::uint8_t>(kGoldThread.First + (diamond == 0 ? 3 : 1)));
      } else {
        c.Set(x, y, RampColour(kPile, pile, x, y));
      }
    }
  }
}

}  // namespace tolvar::art
