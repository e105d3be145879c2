/*
 * Paints a snake and an apple out of overlapping shaded discs, in integers, with directions and
 * sines scaled by 1024. WavePath makes a centre line, one point per pixel of x, that
 * DrawPictureSnake can follow from tail to head; ShadedDisc does the shading for both figures.
 * Each step paints over the earlier ones, so the order of calls decides what lies in front.
 */
#include "tolvar-data/art/snake_art.h"

#include <cstdlib>

#include "tolvar-data/art/integer_math.h"

namespace tolvar::art {

namespace {

// The light comes from (−2, −3, 6) / 7: up, left and in front.
int Lighting(int dx, int dy, int radius)
{
  // The height of the ball's surface above (dx, dy). The point must lie within the radius, or the
  // root's argument is negative; ShadedDisc skips points outside before it asks.
  const int nz = IntSqrt(radius * radius - dx * dx - dy * dy);
  return -2 * dx - 3 * dy + 6 * nz;  // −7r .. 7r
}

void ShadedDisc(Canvas& canvas, int cx, int cy, int radius, Ramp ramp, int rimColour)
{
  if (radius < 1) radius = 1;
  for (int dy = -radius - 1; dy <= radius + 1; ++dy) {
    for (int dx = -radius - 1; dx <= radius + 1; ++dx) {
      const int d2 = dx * dx + dy * dy;
      if (d2 > radius * radius) {
        if (rimColour >= 0 && d2 <= (radius + 1) * (radius + 1)) {
          canvas.Set(cx + dx, cy + dy, static_cast<std::uint8_t>(rimColour));
        }
        continue;
      }
      const int light = Lighting(dx, dy, radius) + 2 * radius;  // −5r .. 9r
      // In sixteenths of a shade. With radius 7 and 8 shades the centre has light 42 + 14 = 56, so
      // scaled is 56 * 8 * 16 / 63 = 113: shade 7 and one sixteenth.
      const int scaled = light * ramp.Count * 16 / (9 * radius);
      int shade = scaled / 16;
      // Dithered by place on the canvas, not in the disc, so that the pattern runs on across
      // overlapping discs.
      if (scaled % 16 > BayerThreshold(cx + dx, cy + dy)) ++shade;
      // Full light, 9r, comes out as shade Count, one past the ramp.
      shade = Clamp(shade, 0, ramp.Count - 1);
      canvas.Set(cx + dx, cy + dy, static_cast<std::uint8_t>(ramp.First + shade));
    }
  }
}

}  // namespace

void DrawShadedDisc(Canvas& canvas, int cx, int cy, int radius, Ramp ramp)
{
  ShadedDisc(canvas, cx, cy, radius, ramp, -1);
}

std::vector<Point> WavePath(int x0, int x1, int yCentre, int amplitude, int wavelength, int phaseDegrees)
{
  std::vector<Point> path;
  const int step = x1 >= x0 ? 1 : -1;
  // Includes x1, so the path has |x1 − x0| + 1 points. Going left, the angle counts down from
  // phaseDegrees.
  for (int x = x0; x != x1 + step; x += step) {
    const int degrees = phaseDegrees + (x - x0) * 360 / wavelength;
    path.push_back({x, yCentre + amplitude * Sine1024(degrees) / 1024});
  }
  return path;
}

void DrawPictureSnake(Canvas& canvas, const std::vector<Point>& path, int radius, const SnakeStyle& style)
{
  if (path.size() < 8) return;
  const int count = static_cast<int>(path.size());
  const auto radiusAt = [&](int i) {
    // Thin at the tail, full from a third of the length on.
    const int full = count / 3;
    // With 90 points and radius 8, full is 30: the radius is 2 at point 0, 5 at point 15 and 8
    // from point 30 on.
    return i >= full ? radius : 2 + (radius - 2) * i / full;
  };
  // A shadow on the ground, then the rim, so that every disc sits inside it.
  if (style.Shadow >= 0) {
    for (int i = 0; i < count; ++i) {
      canvas.FillCircle(path[static_cast<std::size_t>(i)].X + 2,
                        path[static_cast<std::size_t>(i)].Y + radiusAt(i) / 2 + 2, radiusAt(i),
                        static_cast<std::uint8_t>(style.Shadow));
    }
  }
  if (style.Outline >= 0) {
    for (int i = 0; i < count; ++i) {
      canvas.FillCircle(path[static_cast<std::size_t>(i)].X, path[static_cast<std::size_t>(i)].Y, radiusAt(i) + 1,
                        static_cast<std::uint8_t>(style.Outline));
    }
  }
  for (int i = 0; i < count; ++i) {
    // Stretches are 2 * radius points long, counted from the tail. With radius 8 and BandEvery 3,
    // points 0 to 15 are banded, 16 to 47 plain and 48 to 63 banded.
    const bool band = style.BandEvery > 0 && (i / (2 * radius)) % style.BandEvery == 0;
    ShadedDisc(canvas, path[static_cast<std::size_t>(i)].X, path[static_cast<std::size_t>(i)].Y, radiusAt(i),
               band ? style.Bands : style.Skin, -1);
  }

  // The head: a larger disc a little ahead, the way the snake is going.
  const Point end = path.back();
  // The direction is taken over the last 2 * radius points, so the path must hold more than that:
  // at least 17 for radius 8.
  const Point back = path[static_cast<std::size_t>(count - 1 - 2 * radius)];
  int dirX = end.X - back.X;
  int dirY = end.Y - back.Y;
  const int length = IntSqrt(dirX * dirX + dirY * dirY);
  // A unit vector times 1024; dividing by 1 when the length is 0 leaves it zero.
  dirX = dirX * 1024 / (length == 0 ? 1 : length);
  dirY = dirY * 1024 / (length == 0 ? 1 : length);
  const int headRadius = radius + radius / 3;
  const int hx = end.X + dirX * radius / 2048;
  const int hy = end.Y + dirY * radius / 2048;
  if (style.Outline >= 0) {
    canvas.FillCircle(hx, hy, headRadius + 1, static_cast<std::uint8_t>(style.Outline));
    canvas.FillCircle(hx + dirX * radius / 1024, hy + dirY * radius / 1024, radius,
                      static_cast<std::uint8_t>(style.Outline));
  }
  ShadedDisc(canvas, hx, hy, headRadius, style.Skin, -1);
  ShadedDisc(canvas, hx + dirX * radius / 1536, hy + dirY * radius / 1536, radius - 1, style.Skin, -1);

  // Eyes on either side of the way ahead, looking forward.
  const int sideX = -dirY;
  const int sideY = dirX;
  const int eyeR = headRadius / 4 > 1 ? headRadius / 4 : 1;
  for (const int side : {-1, 1}) {
    const int ex = hx + dirX * headRadius / 3072 + side * sideX * headRadius / 2048;
    const int ey = hy + dirY * headRadius / 3072 + side * sideY * headRadius / 2048 - 1;
    canvas.FillCircle(ex, ey, eyeR, static_cast<std::uint8_t>(style.EyeWhite));
    canvas.Set(ex + dirX * eyeR / 1536, ey + dirY * eyeR / 1536, static_cast<std::uint8_t>(style.Pupil));
  }

  // The forked tongue.
  const int tx = hx + dirX * (headRadius + radius / 2) / 1024;
  const int ty = hy + dirY * (headRadius + radius / 2) / 1024;
  const int tipX = tx + dirX * radius / 1024;
  const int tipY = ty + dirY * radius / 1024;
  const auto tongue = static_cast<std::uint8_t>(style.Tongue);
  // Going level with radius 8, headRadius is 10: the tongue runs from 10 to 22 pixels ahead of the
  // head's centre, and each prong goes 4 further and 4 aside.
  canvas.Line(hx + dirX * headRadius / 1024, hy + dirY * headRadius / 1024, tipX, tipY, tongue);
  const int fork = radius / 2 > 1 ? radius / 2 : 1;
  canvas.Line(tipX, tipY, tipX + (dirX + sideX) * fork / 1024, tipY + (dirY + sideY) * fork / 1024, tongue);
  canvas.Line(tipX, tipY, tipX + (dirX - sideX) * fork / 1024, tipY + (dirY - sideY) * fork / 1024, tongue);
}

void DrawApple(Canvas& canvas, int cx, int cy, int radius, const AppleStyle& style)
{
  // Two overlapping discs give the apple its dimple at the top.
  ShadedDisc(canvas, cx - radius / 3, cy, radius, style.Skin, -1);
  ShadedDisc(canvas, cx + radius / 3, cy, radius, style.Skin, -1);
  canvas.FillRect(cx - radius / 2, cy - radius / 2, cx - radius / 2 + 1, cy - radius / 2 + 1,
                  static_cast<std::uint8_t>(style.Shine));
  const auto stem = static_cast<std::uint8_t>(style.Stem);
  canvas.Line(cx, cy - radius + 2, cx + 1, cy - radius - radius / 2, stem);
  canvas.Line(cx + 1, cy - radius + 2, cx + 2, cy - radius - radius / 2, stem);
  const auto leaf = static_cast<std::uint8_t>(style.Leaf);
  for (int i = 0; i <= radius / 2 + 1; ++i) {
    // For radius 8, w runs 0, 1, 3, 2, 1, 0, so the leaf's columns are 1, 1, 3, 3, 1 and 1 pixels
    // high.
    const int w = i < (radius / 2 + 1) / 2 ? i : radius / 2 + 1 - i;
    canvas.FillRect(cx + 3 + i, cy - radius - radius / 3 - w / 2, cx + 3 + i, cy - radius - radius / 3 + w / 2, leaf);
  }
}

}  // namespace tolvar::art
