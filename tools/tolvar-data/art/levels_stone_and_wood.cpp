// The levels of laid surfaces: cobbles, planks, bricks, lava rock, marble
// and hexagonal tiles. Joints are drawn only a shade or two darker than
// the surface, so the grid of the surface never competes with the board's.
#include <cstdlib>

#include "tolvar-data/art/integer_math.h"
#include "tolvar-data/art/level_painting.h"
#include "tolvar-data/art/levels.h"
#include "tolvar-data/art/noise.h"

namespace tolvar::art {

namespace {

// 0..255 for a stone lit from the top left: brighter towards the light,
// darker near its rim.
int StoneLight(const VoronoiSample& s, int grain)
{
  // DX and DY are summed and negated, so a pixel at DX -3, DY -2 gains 5 * 3 = 15 below, and its
  // mirror image loses 15.
  const int toLight = -s.DX - s.DY;
  const int rim = s.Second - s.Nearest;
  // The mid tone 120 moves by up to 24 for the whole stone, through its CellId, and by -25..26 for
  // the grain, since grain 0..255 gives 0..51. The sum is not clamped here, so callers pass on
  // whatever comes out.
  int v = 120 + static_cast<int>(s.CellId % 48) - 24 + toLight * 3 + grain / 5 - 25;
  if (rim < 4) v -= (4 - rim) * 16;
  return v;
}

}  // namespace

void PaintCobbles(Canvas& c, PaletteBuilder& p)
{
  constexpr Ramp kStone{16, 12};
  constexpr std::uint8_t kMortar = 28;
  p.Ramp(kStone.First, kStone.Count, {17, 17, 19}, {36, 35, 33});
  p.Set(kMortar, {11, 11, 12});
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const VoronoiSample s = SampleVoronoi(x, y, 14, 0xC0B1u);
      // Where the two nearest centres are almost equally far away, the pixel lies between stones.
      // What reaches StoneLight therefore has a difference of 2 or more, and its rim takes off 32
      // at 2, 16 at 3 and nothing from 4 on.
      if (s.Second - s.Nearest < 2) {
        c.Set(x, y, kMortar);
        continue;
      }
      c.Set(x, y, RampColour(kStone, StoneLight(s, ValueNoise(x, y, 3, 0x6A1Eu)), x, y));
    }
  }
}

void PaintPlanks(Canvas& c, PaletteBuilder& p)
{
  constexpr Ramp kWood{16, 12};
  constexpr std::uint8_t kGap = 28;
  constexpr std::uint8_t kNail = 29;
  constexpr int kPlankHeight = 16;
  p.Ramp(kWood.First, kWood.Count, {21, 12, 5}, {38, 24, 12});
  p.Set(kGap, {9, 5, 2});
  p.Set(kNail, {30, 28, 26});
  for (int y = 0; y < c.Height(); ++y) {
    const int plank = y / kPlankHeight;
    const int within = y % kPlankHeight;
    // Planks end at different places on each row.
    const int joint = static_cast<int>(Hash3(plank, 0, 0x91A4u) % 110) + 50;
    for (int x = 0; x < c.Width(); ++x) {
      const bool atJoint = x == joint || x == joint + 110 - c.Width() || x == joint - 110;
      if (within == kPlankHeight - 1 || atJoint) {
        c.Set(x, y, kGap);
        continue;
      }
      const int piece = x < joint ? 0 : 1;
      // One seed drives both tone and grain, so the pattern of the wood breaks at joint instead of
      // running on across it.
      const std::uint32_t seed = Hash3(plank, piece, 0x7EEDu);
      const int tone = static_cast<int>(seed % 40) - 20;
      // Grain: long wavy lines along the plank.
      const int wave = Sine1024(x * 4 + within * 50 + FractalNoise(x, y, 24, 2, seed) * 2);
      // The noise is read at y * 8 with cells of 4, so the next row down is two whole cells away:
      // rows are unrelated while values flow on along x, which gives fine fibres of -16..15.
      const int v = 120 + tone + wave * 26 / 1024 + (ValueNoise(x, y * 8, 4, seed) - 128) / 8 - (within == 0 ? 0 : 0);
      c.Set(x, y, RampColour(kWood, within == 0 ? v + 50 : v, x, y));
    }
  }
  // The nails go on last, since the surface pass sets every pixel and would cover them. The joint
  // must come from the same Hash3 call as above, or the nails part from it; their x lies in
  // 46..163.
  for (int plank = 0; plank * kPlankHeight < c.Height(); ++plank) {
    const int joint = static_cast<int>(Hash3(plank, 0, 0x91A4u) % 110) + 50;
    for (const int x : {joint - 4, joint + 4}) {
      c.Set(x, plank * kPlankHeight + 3, kNail);
      c.Set(x, plank * kPlankHeight + kPlankHeight - 5, kNail);
    }
  }
}

void PaintBricks(Canvas& c, PaletteBuilder& p)
{
  constexpr Ramp kBrick{16, 12};
  constexpr Ramp kMortar{28, 3};
  constexpr int kBrickWidth = 22;
  constexpr int kBrickHeight = 10;
  p.Ramp(kBrick.First, kBrick.Count, {24, 8, 5}, {40, 17, 10});
  p.Ramp(kMortar.First, kMortar.Count, {16, 14, 12}, {24, 22, 19});
  for (int y = 0; y < c.Height(); ++y) {
    const int course = y / kBrickHeight;
    // Odd courses move by 22 / 2 = 11 pixels, half a brick. The same shift goes into both column
    // and bx, so the tone changes exactly where the mortar stands.
    const int shift = (course % 2) * kBrickWidth / 2;
    for (int x = 0; x < c.Width(); ++x) {
      const int column = (x + shift) / kBrickWidth;
      const int bx = (x + shift) % kBrickWidth;
      const int by = y % kBrickHeight;
      // Mortar takes the first row and column of each 22 × 10 cell, which leaves a brick face of
      // 21 × 9.
      if (bx == 0 || by == 0) {
        c.Set(x, y, RampColour(kMortar, ValueNoise(x, y, 2, 0x3047u), x, y));
        continue;
      }
      const int tone = static_cast<int>(Hash3(column, course, 0xB21Cu) % 60) - 30;
      int v = 120 + tone + (ValueNoise(x, y, 3, 0x9A1Bu) - 128) / 4;
      if (by == 1 || bx == 1) v += 24;                               // lit edges
      // Both edge rules can meet in one pixel: at bx 1, by 9 it gets 24 - 30 = -6.
      if (by == kBrickHeight - 1 || bx == kBrickWidth - 1) v -= 30;  // shaded edges
      c.Set(x, y, RampColour(kBrick, v, x, y));
    }
  }
}

void PaintLava(Canvas& c, PaletteBuilder& p)
{
  constexpr Ramp kRock{16, 8};
  constexpr Ramp kGlow{24, 6};
  p.Ramp(kRock.First, kRock.Count, {7, 4, 4}, {17, 11, 10});
  p.Ramp(kGlow.First, kGlow.Count, {24, 5, 2}, {50, 18, 3});
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const VoronoiSample s = SampleVoronoi(x, y, 26, 0x1A7Au);
      const int crack = s.Second - s.Nearest;
      if (crack < 5) {
        // Glowing seams, hottest in their middle, cooling along their run.
        const int heat = (5 - crack) * 50 - 40 + FractalNoise(x, y, 16, 2, 0x4EA7u) / 2 - 64;
        // At crack 0 heat is 146 plus noise of 0..127, at crack 4 it is -54 plus the same, so it
        // can pass either end of 0..255 before RampColour gets it.
        c.Set(x, y, RampColour(kGlow, heat, x, y));
        continue;
      }
      // Rock begins at a difference of 5, beyond StoneLight's rim of 4, so no dark edge forms
      // along the seams; the 30 taken off darkens the rock as a whole.
      c.Set(x, y, RampColour(kRock, StoneLight(s, ValueNoise(x, y, 2, 0xBA5Au)) - 30, x, y));
    }
  }
}

void PaintMarble(Canvas& c, PaletteBuilder& p)
{
  constexpr Ramp kStone{16, 12};
  p.Ramp(kStone.First, kStone.Count, {34, 33, 33}, {56, 54, 50});
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      // Veins where a turbulent sine crosses zero.
      const int turbulence = FractalNoise(x, y, 48, 4, 0x3A2Bu);
      // Lines of equal x + 2y slant across the picture, and the tripled turbulence shifts the
      // phase by up to 765, which bends them. The absolute value lets both sides of a zero
      // crossing count alike.
      const int vein = std::abs(Sine1024(x + y * 2 + turbulence * 3));
      int v = 190 + (FractalNoise(x, y, 24, 2, 0x7A3Eu) - 128) / 3;
      // The darkening fades linearly away from the crossing: 110 at vein 0, 55 at 70, nothing at
      // 140.
      if (vein < 140) v -= (140 - vein) * 110 / 140;
      // Slabs of 55 × 40 with a fine joint.
      if (x % 55 == 54 || y % 40 == 39) v -= 60;
      c.Set(x, y, RampColour(kStone, v, x, y));
    }
  }
}

void PaintHexTiles(Canvas& c, PaletteBuilder& p)
{
  constexpr Ramp kTile{16, 12};
  constexpr std::uint8_t kGrout = 28;
  p.Ramp(kTile.First, kTile.Count, {6, 18, 20}, {14, 31, 33});
  p.Set(kGrout, {3, 9, 10});
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const HexSample h = SampleHex(x, y, 12);
      if (h.EdgeDistance < 1) {
        c.Set(x, y, kGrout);
        continue;
      }
      // Hashing the tile's column and row gives all its pixels one tone, -25..24.
      const int tone = static_cast<int>(Hash3(h.Column, h.Row, 0x7E61u) % 50) - 25;
      // A glazed tile: lighter to the top left, a bevel along the grout.
      int v = 128 + tone - (h.DX + h.DY) * 3;
      // One negative offset is enough for the lit side, so the dark bevel is left to pixels whose
      // DX and DY are both zero or more.
      if (h.EdgeDistance < 3) v += h.DY < 0 || h.DX < 0 ? 30 : -30;
      c.Set(x, y, RampColour(kTile, v, x, y));
    }
  }
}

}  // namespace tolvar::art
