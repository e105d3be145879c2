// The drawn snake of the pictures and the apple it is after: shaded discs
// along a wavy centre line, lit from the top left.
#pragma once

#include <vector>

#include "tolvar-data/art/canvas.h"

namespace tolvar::art {

struct Point {
  int X;
  int Y;
};

// A ramp of `Count` registers from `First`, dark to light.
struct Ramp {
  int First;
  int Count;
};

struct SnakeStyle {
  Ramp Skin;
  Ramp Bands;  // every `BandEvery`th stretch of the body
  int BandEvery;
  int EyeWhite;
  int Pupil;
  int Tongue;
  int Outline;  // a dark rim around the whole snake, or −1
  int Shadow;   // its shadow on the ground, or −1
};

// A disc shaded like a ball.
void DrawShadedDisc(Canvas& canvas, int cx, int cy, int radius, Ramp ramp);

// Points every `step` pixels of x from x0 to x1 (either way) on a sine wave.
std::vector<Point> WavePath(int x0, int x1, int yCentre, int amplitude, int wavelength, int phaseDegrees);

// The snake from its tail (path front) to its head (path back): the body
// `radius` thick at the head end, thinning towards the tail.
void DrawPictureSnake(Canvas& canvas, const std::vector<Point>& path, int radius, const SnakeStyle& style);

struct AppleStyle {
  Ramp Skin;
  int Shine;
  int Stem;
  int Leaf;
};
void DrawApple(Canvas& canvas, int cx, int cy, int radius, const AppleStyle& style);

}  // namespace tolvar::art
