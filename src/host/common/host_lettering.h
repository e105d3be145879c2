// The hosts' own lettering: one short line that a host puts over the
// picture while the game stands still ("Press a key to go on"), in a small
// font of our own, never the game's (which lives in the data file, and
// which a host does not know). The line lies in a band across the middle
// of the 320 × 200 picture (or along its bottom: a replay's end, which
// leaves the picture's middle to be seen), darker than the dimmed picture
// around it; it is
// drawn into the shown picture, so that it is enlarged with it, crisp, in
// the window and on the page alike.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "host/common/crisp_scaling.h"

namespace tolvar {

// What the hosts say on the dimmed picture after the focus came back.
inline constexpr std::string_view kGoOnLine = "Press a key to go on";

// A glyph's ink: 5 pixels wide, 8 high (the last row for descenders), one
// pixel apart.
inline constexpr int kHostGlyphWidth = 5;
inline constexpr int kHostGlyphHeight = 8;
inline constexpr int kHostGlyphAdvance = kHostGlyphWidth + 1;
// The band's rows above and below the glyphs.
inline constexpr int kHostLinePadding = 4;

// The ink of the glyph for a character of printable ASCII: row r's bits,
// the leftmost pixel the highest of kHostGlyphWidth. Any other character
// shows as '?'.
using HostGlyph = std::uint8_t[kHostGlyphHeight];
const HostGlyph& HostGlyphOf(char32_t character);

// A line laid out on the picture: its band, and for each of the band's
// pixels, row by row, whether it is ink.
struct HostLine {
  PixelRect Band;
  std::vector<bool> Ink;

  bool InkAt(int x, int y) const { return Ink[static_cast<std::size_t>((y - Band.Y) * Band.Width + (x - Band.X))]; }
};

// Where the band lies.
enum class HostLinePlace : std::uint8_t { Middle, Bottom };

// `text` (UTF-8) centred in a band across the middle of the picture (or
// its bottom), cut at the picture's width.
HostLine LayOutHostLine(std::string_view text, HostLinePlace place = HostLinePlace::Middle);

// What a pixel of the picture shows under the band: its colour at a
// quarter of its brightness, or the ink's light grey (the same in either
// pixel order).
inline constexpr std::uint32_t kHostInk = 0xFFE8E8E8;
constexpr std::uint32_t UnderHostBand(std::uint32_t pixel) { return 0xFF000000 | ((pixel >> 2) & 0x003F3F3F); }

}  // namespace tolvar
