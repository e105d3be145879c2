// The last levels, further from home: a circuit board, a crystal cave and
// the king's hall with its carpet.
#include <cstdlib>

#include "tolvar-data/art/integer_math.h"
#include "tolvar-data/art/level_painting.h"
#include "tolvar-data/art/levels.h"
#include "tolvar-data/art/noise.h"

namespace tolvar::art {

void PaintCircuit(Canvas& c, PaletteBuilder& p)
{
  constexpr Ramp kBoard{16, 6};
  constexpr std::uint8_t kTrace = 22;
  constexpr std::uint8_t kTraceEdge = 23;
  constexpr std::uint8_t kPad = 24;
  constexpr std::uint8_t kPadHole = 25;
  constexpr std::uint8_t kChip = 26;
  constexpr std::uint8_t kChipEdge = 27;
  p.Ramp(kBoard.First, kBoard.Count, {3, 15, 8}, {7, 21, 12});
  p.Set(kTrace, {10, 30, 16});
  p.Set(kTraceEdge, {6, 24, 12});
  p.Set(kPad, {34, 30, 14});
  p.Set(kPadHole, {5, 10, 6});
  p.Set(kChip, {9, 10, 11});
  p.Set(kChipEdge, {17, 18, 20});
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) c.Set(x, y, RampColour(kBoard, ValueNoise(x, y, 6, 0xC12Cu), x, y));
  }
  // Traces on a 10-pixel grid: each runs straight, then bends once.
  Scatter scatter(0x7ACEu);
  for (int i = 0; i < 34; ++i) {
    int x = 5 + 10 * scatter.Below(22);
    int y = 5 + 10 * scatter.Below(16);
    const int firstRun = 10 * (2 + scatter.Below(6));
    const int secondRun = 10 * (1 + scatter.Below(5));
    const int dx = scatter.Below(2) == 0 ? 1 : -1;
    const int dy = scatter.Below(2) == 0 ? 1 : -1;
    const int startX = x;
    const int startY = y;
    for (int k = 0; k < firstRun; ++k, x += dx) {
      c.Set(x, y, kTrace);
      c.Set(x, y + 1, kTraceEdge);
    }
    for (int k = 0; k < secondRun; ++k, y += dy) {
      c.Set(x, y, kTrace);
      c.Set(x + 1, y, kTraceEdge);
    }
    for (const auto& [px, py] : {std::pair{startX, startY}, std::pair{x, y}}) {
      c.FillRect(px - 1, py - 1, px + 1, py + 1, kPad);
      c.Set(px, py, kPadHole);
    }
  }
  // A few chips with their legs.
  for (int i = 0; i < 4; ++i) {
    const int x = 15 + 50 * i + scatter.Below(10);
    const int y = 20 + scatter.Below(110);
    c.FillRect(x - 1, y - 2, x + 20, y + 13, kTrace);
    for (int leg = 0; leg < 5; ++leg) {
      c.Set(x + 1 + 4 * leg, y - 2, kPad);
      c.Set(x + 1 + 4 * leg, y + 13, kPad);
    }
    c.FillRect(x, y, x + 19, y + 11, kChip);
    c.FrameRect(x, y, x + 19, y + 11, kChipEdge);
    c.Set(x + 2, y + 2, kChipEdge);
  }
}

namespace {

// One crystal: a six-sided prism standing on (baseX, baseY), its point
// `height` above, leaning `lean` pixels over its height; the left face lit,
// the right face in shade, a bright ridge between them.
void DrawCrystal(Canvas& c, Ramp ramp, std::uint8_t outline, int baseX, int baseY, int height, int halfWidth, int lean)
{
  const int pointLength = halfWidth * 2;
  for (int up = -1; up <= height + 1; ++up) {
    const int y = baseY - up;
    const int centre = baseX + lean * up / height;
    const int fromTop = height - up;
    const int half = fromTop < pointLength ? halfWidth * fromTop / pointLength : halfWidth;
    for (int dx = -half - 1; dx <= half + 1; ++dx) {
      const int x = centre + dx;
      if (up < 0 || up > height || dx < -half || dx > half) {
        c.Set(x, y, outline);
        continue;
      }
      int shade = dx < 0 ? 5 : 2;
      if (dx == 0) shade = 7;
      if (dx == -half) shade = 4;
      c.Set(x, y, static_cast<std::uint8_t>(ramp.First + shade));
    }
  }
}

}  // namespace

void PaintCrystals(Canvas& c, PaletteBuilder& p)
{
  constexpr Ramp kRock{16, 8};
  constexpr Ramp kCrystal{24, 8};
  constexpr std::uint8_t kCrystalOutline = 32;
  p.Ramp(kRock.First, kRock.Count, {6, 3, 11}, {14, 8, 21});
  p.Ramp(kCrystal.First, kCrystal.Count, {12, 10, 28}, {32, 30, 50});
  p.Set(kCrystalOutline, {4, 2, 8});
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const VoronoiSample s = SampleVoronoi(x, y, 22, 0xC215u);
      const int v = FractalNoise(x, y, 12, 3, 0x20C4u) + (s.Second - s.Nearest < 2 ? -50 : 0);
      c.Set(x, y, RampColour(kRock, v, x, y));
    }
  }
  // Clusters of crystals growing from the floor of the cave, fanning out.
  Scatter scatter(0xC2157u);
  for (int cluster = 0; cluster < 11; ++cluster) {
    const int baseX = 10 + scatter.Below(c.Width() - 20);
    const int baseY = 20 + scatter.Below(c.Height() - 16);
    const int count = 3 + scatter.Below(3);
    for (int i = 0; i < count; ++i) {
      const int lean = (i - count / 2) * 5 + scatter.Below(5) - 2;
      const int height = 10 + scatter.Below(14) - std::abs(i - count / 2) * 3;
      DrawCrystal(c, kCrystal, kCrystalOutline, baseX + (i - count / 2) * 3, baseY, height, 2 + scatter.Below(2), lean);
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
