// The outdoor levels: meadow, dunes, creek, snow, autumn leaves and the
// night sky. Each keeps its contrast low, so the snake and the food, whose
// colours the theme picks against it, are what the eye finds first.
#include <cstdlib>

#include "tolvar-data/art/integer_math.h"
#include "tolvar-data/art/level_painting.h"
#include "tolvar-data/art/levels.h"
#include "tolvar-data/art/noise.h"

namespace tolvar::art {

void PaintMeadow(Canvas& c, PaletteBuilder& p)
{
  constexpr Ramp kGrass{16, 12};
  constexpr std::uint8_t kFlower = 28;
  constexpr std::uint8_t kFlowerHeart = 29;
  p.Ramp(kGrass.First, kGrass.Count, {5, 15, 5}, {15, 31, 9});
  // Pale violet clover, well away from the gold snake and the red food.
  p.Set(kFlower, {30, 30, 46});
  p.Set(kFlowerHeart, {40, 38, 52});
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      int v = FractalNoise(x, y, 40, 3, 0x3EAD0u) * 3 / 4 + 32;
      // Blades: short upright strokes, lighter at the tip.
      const std::uint32_t h = Hash3(x, y / 4, 0xB1ADEu);
      if (h % 5 == 0) v += 36 - (y % 4) * 12;
      c.Set(x, y, RampColour(kGrass, v, x, y));
    }
  }
  Scatter scatter(0xF10E7u);
  for (int i = 0; i < 26; ++i) {
    const int x = 4 + scatter.Below(c.Width() - 8);
    const int y = 4 + scatter.Below(c.Height() - 8);
    c.Set(x - 1, y, kFlower);
    c.Set(x + 1, y, kFlower);
    c.Set(x, y - 1, kFlower);
    c.Set(x, y + 1, kFlower);
    c.Set(x, y, kFlowerHeart);
  }
}

void PaintDunes(Canvas& c, PaletteBuilder& p)
{
  constexpr Ramp kSand{16, 12};
  p.Ramp(kSand.First, kSand.Count, {38, 29, 15}, {55, 45, 27});
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const int swell = FractalNoise(x, y, 64, 2, 0xD0E5u);
      // Wind ripples: a slanted wave whose phase the swell bends.
      const int ripple = Sine1024(y * 28 + x * 6 + swell * 3);
      const int v = swell / 2 + 64 + ripple * 40 / 1024 + (ValueNoise(x, y, 3, 0x5A4Du) - 128) / 10;
      c.Set(x, y, RampColour(kSand, v, x, y));
    }
  }
}

void PaintCreek(Canvas& c, PaletteBuilder& p)
{
  // Slow water over a deep bed: broad swells of depth and long soft ripples
  // that swell and fade along their run. Every light stretch is several
  // pixels wide and shades off on both sides, so nothing on the water reads
  // as a stray pixel or a broken line.
  constexpr Ramp kWater{16, 12};
  p.Ramp(kWater.First, kWater.Count, {3, 11, 22}, {12, 27, 40});
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const int depth = FractalNoise(x, y, 64, 3, 0xC4EEu);
      const int bend = FractalNoise(x, y, 48, 2, 0x8E2Du);
      // Ripples across the flow, about 11 pixels apart, bent by the bed.
      const int ripple = Sine1024(y * 32 + x * 4 + bend * 5);
      const int crest = ripple > 300 ? (ripple - 300) * 256 / 724 : 0;                         // 0..256
      const int strength = Clamp(FractalNoise(x + 500, y, 40, 2, 0x5A7Eu) * 2 - 200, 0, 160);  // fades in and out
      const int v = depth * 3 / 5 + 30 + crest * strength / 400;
      c.Set(x, y, RampColour(kWater, v, x, y));
    }
  }
}

void PaintSnow(Canvas& c, PaletteBuilder& p)
{
  constexpr Ramp kSnow{16, 12};
  constexpr std::uint8_t kSparkle = 28;
  p.Ramp(kSnow.First, kSnow.Count, {40, 44, 52}, {56, 58, 62});
  p.Set(kSparkle, {63, 63, 63});
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      const int drift = FractalNoise(x, y * 2, 56, 3, 0x5E0Du);
      // Drifts lit from the top left: the slope of the height gives light.
      const int slope = drift - FractalNoise(x + 3, y * 2 + 6, 56, 3, 0x5E0Du);
      const int v = 150 + slope * 4 + (drift - 128) / 3;
      if (Hash3(x, y, 0x57A2u) % 211 == 0) {
        c.Set(x, y, kSparkle);
        continue;
      }
      c.Set(x, y, RampColour(kSnow, v, x, y));
    }
  }
}

void PaintAutumn(Canvas& c, PaletteBuilder& p)
{
  constexpr Ramp kEarth{16, 6};
  constexpr Ramp kLeafColours[] = {{22, 4}, {26, 4}, {30, 4}};
  p.Ramp(kEarth.First, kEarth.Count, {10, 6, 3}, {17, 11, 6});
  p.Ramp(22, 4, {30, 12, 4}, {44, 20, 6});   // rust
  p.Ramp(26, 4, {34, 22, 5}, {48, 34, 8});   // ochre
  p.Ramp(30, 4, {24, 10, 6}, {36, 16, 10});  // brown
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      c.Set(x, y, RampColour(kEarth, FractalNoise(x, y, 20, 3, 0xEA27u), x, y));
    }
  }
  // Leaves: pointed at both ends (their width falls off as a parabola),
  // a darker midrib and a short stem, later ones on top of earlier ones.
  Scatter scatter(0x1EAFu);
  for (int i = 0; i < 115; ++i) {
    const int cx = scatter.Below(c.Width() + 10) - 5;
    const int cy = scatter.Below(c.Height() + 10) - 5;
    const int angle = scatter.Below(360);
    const int length = 5 + scatter.Below(3);
    const int width = 2 + scatter.Below(2);
    const Ramp ramp = kLeafColours[scatter.Below(3)];
    const int ux = Cosine1024(angle);
    const int uy = Sine1024(angle);
    for (int dy = -length - 3; dy <= length + 3; ++dy) {
      for (int dx = -length - 3; dx <= length + 3; ++dx) {
        const int along = (dx * ux + dy * uy) / 1024;
        const int across = (-dx * uy + dy * ux) / 1024;
        const auto stem = static_cast<std::uint8_t>(ramp.First);
        if (across == 0 && along > length && along <= length + 2) {
          c.Set(cx + dx, cy + dy, stem);
          continue;
        }
        if (along < -length || along > length) continue;
        const int half = width * (length * length - along * along) / (length * length);
        if (std::abs(across) > half) continue;
        int shade = across < 0 ? 3 : 2;
        if (across == 0) shade = 1;  // the midrib
        c.Set(cx + dx, cy + dy, static_cast<std::uint8_t>(ramp.First + shade));
      }
    }
  }
}

void PaintNight(Canvas& c, PaletteBuilder& p)
{
  constexpr Ramp kSky{16, 10};
  constexpr std::uint8_t kFaintStar = 26;
  constexpr std::uint8_t kStar = 27;
  p.Ramp3(kSky.First, kSky.Count, {1, 2, 8}, {4, 5, 16}, {9, 6, 20});
  p.Set(kFaintStar, {22, 24, 34});
  p.Set(kStar, {40, 42, 50});
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width(); ++x) {
      // Darker at the top, with a faint band of the Milky Way across.
      const int band = std::abs((x - 2 * y + 80) % 400 - 200);
      int v = y * 120 / c.Height() + FractalNoise(x, y, 32, 3, 0x4167u) / 4;
      if (band < 40) v += (40 - band) * FractalNoise(x, y, 8, 2, 0x3A1Cu) / 160;
      c.Set(x, y, RampColour(kSky, v, x, y));
    }
  }
  Scatter scatter(0x57A25u);
  for (int i = 0; i < 120; ++i) {
    const int x = scatter.Below(c.Width());
    const int y = scatter.Below(c.Height());
    c.Set(x, y, i % 6 == 0 ? kStar : kFaintStar);
  }
  for (int i = 0; i < 8; ++i) {
    const int x = 2 + scatter.Below(c.Width() - 4);
    const int y = 2 + scatter.Below(c.Height() - 4);
    c.Set(x, y, kStar);
    c.Set(x - 1, y, kFaintStar);
    c.Set(x + 1, y, kFaintStar);
    c.Set(x, y - 1, kFaintStar);
    c.Set(x, y + 1, kFaintStar);
  }
}

}  // namespace tolvar::art
