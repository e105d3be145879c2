#include "tolvar-data/art/desktop_icon.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string_view>

#include "tolvar-data/art/canvas.h"
#include "tolvar-data/art/screen_style.h"

namespace tolvar::art {

namespace {

using namespace screen;

// The icon is drawn pixel by pixel at 16, 24 and 32 pixels, in side view,
// which keeps the head and its eye readable even at 16: the head rising
// from a curve of banded body, its forked tongue touching the apple. The
// larger sizes are these drawings enlarged, their pixels as big as the
// menu's are in a window.
//
// One character a pixel: '.' the menu's backdrop, 'o' the outline;
// the snake's skin from dark to light 'd', 'g', 'G', 'L', its gold bands
// 'y', 'Y', its eye 'w' with the pupil 'p', the tongue 'T'; the apple's red
// 'r', 'R', 'h', its shine 's', stem 't' and leaf 'f'.
// clang-format off
constexpr const char* kIcon16[] = {
    "................",
    "................",
    "...........t....",
    "...........tff..",
    "..........o.o...",
    "..oooo...oRoRo..",
    ".oGLLGo.oRhRRRo.",
    "oGLGwGGooRsRRRro",
    "oGGGGpggTRRRRRro",
    ".oGGGgdoToRRRrro",
    "..ooGgdo..orrro.",
    "...oygdo...ooo..",
    "..oyygo.........",
    ".oyygdo.........",
    "oyygdo..........",
    "oooooo..........",
};
constexpr const char* kIcon24[] = {
    "........................",
    "........................",
    "........................",
    ".................t......",
    ".................tfff...",
    "................otff....",
    "...............oo.oo....",
    "..ooooo.......ohRoRRo...",
    ".oGLLGGoo....ohsRRRRRo..",
    "oGLLGGGGGo..oRhRRRRRRRo.",
    "oGLGGGwwGGo.oRRRRRRRRro.",
    "oGGGGGwpGGgooRRRRRRRRro.",
    "oGGGGGGGGggTTTRRRRRRRro.",
    ".oGGGGGgddoT.oRRRRRrrro.",
    "..ooGGGgddo..orRRRrrro..",
    "...oGGgdddo...orrrrro...",
    "...oyYygdo.....ooooo....",
    "..oyYyygdo..............",
    "..oyYygddo..............",
    ".oGGGgddo...............",
    ".oGGggddo...............",
    "oyYygddo................",
    "oyYygdo.................",
    "oooooo..................",
};
constexpr const char* kIcon32[] = {
    "................................",
    "................................",
    "................................",
    "................................",
    "......................t.........",
    "......................tffff.....",
    "......................tfff......",
    ".....................ot.........",
    "...................ooo.ooo......",
    "..................ohsRooRRRo....",
    "...oooooo........ohssRRRRRRRo...",
    "..oGLLLGGoo.....oRhsRRRRRRRRRo..",
    ".oGLLLGGGGGo....oRhRRRRRRRRRRo..",
    "oGLLGGGwwwGGo..oRRRRRRRRRRRRRro.",
    "oGLGGGwwwppGGo.oRRRRRRRRRRRRRro.",
    "oGGGGGwwwppGGgooRRRRRRRRRRRRRro.",
    "oGGGGGGGGGGGggTTTRRRRRRRRRRRrro.",
    "oGGGGGGGGGGgggoTTTRRRRRRRRRrrro.",
    ".oGGGGGGGGgddo..ToRRRRRRRRrrrro.",
    "..oGGGGGGgddo....oRRRRRRRrrrro..",
    "...ooGGGGgddo....orRRRRrrrrro...",
    "....oGGGggddo.....orrrrrrrro....",
    "....oyYYygddo......oooooooo.....",
    "...oyYYyygddo...................",
    "...oyYYyyddo....................",
    "..oGGGGggddo....................",
    "..oGGGGgddo.....................",
    ".oGGGGggddo.....................",
    ".oyYYyygdo......................",
    "oyYYyygddo......................",
    "oyYYyyddo.......................",
    "ooooooooo.......................",
};
// clang-format on

struct Drawing {
  const char* const* Rows;
  int Side;
};
constexpr Drawing kDrawings[] = {{kIcon16, 16}, {kIcon24, 24}, {kIcon32, 32}};

constexpr bool AllSquare()
{
  for (const Drawing& d : kDrawings) {
    for (int y = 0; y < d.Side; ++y) {
      if (std::string_view(d.Rows[y]).size() != static_cast<std::size_t>(d.Side)) return false;
    }
  }
  return true;
}
static_assert(AllSquare());
static_assert(std::size(kIcon16) == 16 && std::size(kIcon24) == 24 && std::size(kIcon32) == 32);

// Each size from its drawing: 48 from 24, the rest above 32 from 32.
struct Size {
  int Pixels;
  int Drawing;
};
constexpr Size kSizes[] = {{16, 16},  {24, 24},  {32, 32},  {48, 24}, {64, 32},
                           {128, 32}, {256, 32}, {192, 32}, {512, 32}};
static_assert(std::size(kSizes) == std::size(kDesktopIconSizes) + std::size(kWebAppIconSizes));

// A maskable icon's drawing lies within this part of its side, the
// diameter of the circle every shape keeps.
constexpr int kSafeCircleFifths = 4;

constexpr int kSvgDrawing = 32;
constexpr int kSvgNominalSize = 256;

std::uint8_t Register(char c)
{
  switch (c) {
    case 'o': return kOutline;
    case 'd': return static_cast<std::uint8_t>(kSnakeSkin.First + 4);
    case 'g': return static_cast<std::uint8_t>(kSnakeSkin.First + 8);
    case 'G': return static_cast<std::uint8_t>(kSnakeSkin.First + 11);
    case 'L': return static_cast<std::uint8_t>(kSnakeSkin.First + 15);
    case 'y': return static_cast<std::uint8_t>(kSnakeBands.First + 8);
    case 'Y': return static_cast<std::uint8_t>(kSnakeBands.First + 13);
    case 'w': return kEyeWhite;
    case 'p': return kPupil;
    case 'T': return static_cast<std::uint8_t>(kSnake.Tongue);
    case 'r': return static_cast<std::uint8_t>(kRed.First + 1);
    case 'R': return static_cast<std::uint8_t>(kRed.First + 4);
    case 'h': return static_cast<std::uint8_t>(kRed.First + 7);
    case 's': return kShine;
    case 't': return kStem;
    case 'f': return kLeaf;
    default: throw std::logic_error(std::string("the icon's drawing has no colour ") + c);
  }
}

const Drawing& DrawingOf(int side)
{
  for (const Drawing& d : kDrawings) {
    if (d.Side == side) return d;
  }
  throw std::logic_error("no icon drawing of that size");
}

// The backdrop's gradient from the menu's top to its middle, a band a row
// of `rows`.
std::uint8_t BackdropAt(int y, int rows) { return static_cast<std::uint8_t>(kBackdrop.First + 4 + y * 12 / rows); }

Canvas Draw(const Drawing& drawing)
{
  const int n = drawing.Side;
  Canvas canvas(n, n);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const char c = drawing.Rows[y][x];
      canvas.Set(x, y, c == '.' ? BackdropAt(y, n) : Register(c));
    }
  }
  return canvas;
}

const Palette& MenuPalette()
{
  static const Palette palette = [] {
    PaletteBuilder builder;
    SetScreenPalette(builder);
    return builder.Result();
  }();
  return palette;
}

std::array<std::uint8_t, 3> Shown(std::uint8_t reg)
{
  const Palette& p = MenuPalette();
  return {WidenDacValue(p[3u * reg]), WidenDacValue(p[3u * reg + 1]), WidenDacValue(p[3u * reg + 2])};
}

}  // namespace

RgbImage DesktopIcon(int size)
{
  for (const Size& s : kSizes) {
    if (s.Pixels != size) continue;
    const Canvas canvas = Draw(DrawingOf(s.Drawing));
    const int scale = size / s.Drawing;
    RgbImage image;
    image.Width = size;
    image.Height = size;
    image.Pixels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 3);
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        for (const std::uint8_t c : Shown(canvas.At(x / scale, y / scale))) image.Pixels.push_back(c);
      }
    }
    return image;
  }
  throw std::invalid_argument("no desktop icon of " + std::to_string(size) + " pixels");
}

RgbImage MaskableIcon(int size)
{
  if (std::find(std::begin(kWebAppIconSizes), std::end(kWebAppIconSizes), size) == std::end(kWebAppIconSizes)) {
    throw std::invalid_argument("no maskable icon of " + std::to_string(size) + " pixels");
  }
  const Drawing& drawing = DrawingOf(kSvgDrawing);
  const int n = drawing.Side;
  // The largest whole scale at which every pixel of the drawing that is not
  // backdrop lies inside the safe circle.
  const double radius = size * kSafeCircleFifths / 10.0;
  const auto fits = [&](int scale) {
    const double offset = (size - n * scale) / 2.0;
    for (int y = 0; y < n; ++y) {
      for (int x = 0; x < n; ++x) {
        if (drawing.Rows[y][x] == '.') continue;
        for (const int cornerY : {y, y + 1}) {
          for (const int cornerX : {x, x + 1}) {
            const double dx = offset + cornerX * scale - size / 2.0;
            const double dy = offset + cornerY * scale - size / 2.0;
            if (dx * dx + dy * dy > radius * radius) return false;
          }
        }
      }
    }
    return true;
  };
  int scale = size / n;
  while (scale > 1 && !fits(scale)) --scale;
  const int offset = (size - n * scale) / 2;
  RgbImage image;
  image.Width = size;
  image.Height = size;
  image.Pixels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 3);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int dx = x - offset;
      const int dy = y - offset;
      const bool inDrawing = dx >= 0 && dy >= 0 && dx < n * scale && dy < n * scale;
      const char c = inDrawing ? drawing.Rows[dy / scale][dx / scale] : '.';
      // The backdrop's gradient over the whole icon, behind the drawing.
      for (const std::uint8_t v : Shown(c == '.' ? BackdropAt(y, size) : Register(c))) image.Pixels.push_back(v);
    }
  }
  return image;
}

std::string DesktopIconSvg()
{
  const Canvas canvas = Draw(DrawingOf(kSvgDrawing));
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kSvgNominalSize) + "\" height=\"" +
         std::to_string(kSvgNominalSize) + "\" viewBox=\"0 0 " + std::to_string(kSvgDrawing) + " " +
         std::to_string(kSvgDrawing) + "\" shape-rendering=\"crispEdges\">\n";
  // One rectangle for each run of a colour along a row.
  for (int y = 0; y < kSvgDrawing; ++y) {
    for (int x = 0; x < kSvgDrawing;) {
      const std::uint8_t reg = canvas.At(x, y);
      int run = 1;
      while (x + run < kSvgDrawing && canvas.At(x + run, y) == reg) ++run;
      const auto rgb = Shown(reg);
      char line[96];
      std::snprintf(line, sizeof line, "<rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"1\" fill=\"#%02x%02x%02x\"/>\n",
                    x, y, run, rgb[0], rgb[1], rgb[2]);
      svg += line;
      x += run;
    }
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace tolvar::art
