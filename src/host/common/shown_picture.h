// The picture that a drawing host shows (the window, the page): the
// machine's last frame in 32-bit colours, kept here once, and with each new
// frame the rectangles whose colours it changed, so that the host converts,
// scales and hands on only those. A step of the game changes a few cells; a
// fade changes every pixel that is not black, a colour register that no
// pixel shows none.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "host/common/crisp_scaling.h"
#include "host/common/host_lettering.h"
#include "machine/host.h"
#include "machine/palette.h"
#include "machine/video.h"

namespace tolvar {

// How a host's pixels hold the colour channels: 0xAARRGGBB words (SDL's
// ARGB8888, a framebuffer's XRGB), or R, G, B, A bytes in memory (a
// canvas's image data).
enum class PixelOrder { ArgbWords, RgbaBytes };

// Opaque black, in either order.
inline constexpr std::uint32_t kOpaqueBlack = 0xFF000000;

using ColourTable = std::array<std::uint32_t, kColourRegisters>;

// Every colour register as an opaque 32-bit colour, each 6-bit value
// widened (WidenDacValue), at half brightness when `dimmed`; all black in
// the text mode, where a host shows the console instead.
ColourTable ShownColours(VideoMode mode, const Palette& dac, PixelOrder order, bool dimmed = false);

class ShownPicture {
 public:
  explicit ShownPicture(PixelOrder order);

  // Takes the machine's frame; the rectangles of the picture whose colours
  // changed (as ChangedRects gives them), none when it looks the same.
  std::vector<PixelRect> Show(const DisplayFrame& frame);
  // Shown at half brightness (the machine stands still), with `line`, if
  // any, over it in the hosts' own lettering (host_lettering.h) at
  // `place`; or as it is. The rectangles that changed.
  std::vector<PixelRect> SetDimmed(bool dimmed, std::string_view line = {},
                                   HostLinePlace place = HostLinePlace::Middle);

  // 320 × 200 colours, row by row.
  ArgbPicture Pixels() const { return {kScreenWidth, kScreenHeight, pixels_}; }
  // The frame last taken, never dimmed (for a screenshot).
  DisplayFrame Frame() const { return {mode_, screen_, dac_}; }
  bool Graphics() const { return mode_ == VideoMode::Graphics320x200; }
  // The colour of every pixel, when they all have the same (black, as
  // every fade begins).
  std::optional<std::uint32_t> OnlyColour() const;

 private:
  // The colours made again, every pixel converted: what changed.
  std::vector<PixelRect> Recolour();
  void Convert(const PixelRect& rect);

  PixelOrder order_;
  VideoMode mode_ = VideoMode::Text80x25;
  std::array<std::uint8_t, kScreenBytes> screen_{};
  Palette dac_{};
  bool dimmed_ = false;
  std::optional<HostLine> line_;  // over the dimmed picture
  ColourTable colours_;
  std::vector<std::uint32_t> pixels_ = std::vector<std::uint32_t>(kScreenBytes, kOpaqueBlack);
  std::vector<std::uint32_t> previous_ = std::vector<std::uint32_t>(kScreenBytes, kOpaqueBlack);
};

}  // namespace tolvar
