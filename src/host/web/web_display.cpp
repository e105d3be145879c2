#include "host/web/web_display.h"

#include <algorithm>
#include <span>

#include "host/common/crisp_scaling.h"
#include "host/common/display_layout.h"
#include "host/web/page_bridge.h"
#include "machine/palette.h"

namespace tolvar {

namespace {

constexpr std::uint32_t kOpaqueBlack = 0xFF000000;

// In memory R, G, B, A, as the canvas takes its pixels. The enlargement
// mixes each byte on its own, so the order is the page's to choose.
std::uint32_t RgbaOf(const Palette& dac, int index)
{
  const auto channel = [&](int c) {
    return std::uint32_t{WidenDacValue(dac[static_cast<std::size_t>(3 * index + c)])};
  };
  return kOpaqueBlack | (channel(2) << 16) | (channel(1) << 8) | channel(0);
}

// FNV-1a, for the page's log of what changed.
std::uint32_t HashOf(std::span<const std::uint8_t> bytes)
{
  std::uint32_t hash = 2166136261u;
  for (const std::uint8_t b : bytes) {
    hash ^= b;
    hash *= 16777619u;
  }
  return hash;
}

PixelRect Union(const PixelRect& a, const PixelRect& b)
{
  const int left = std::min(a.X, b.X);
  const int top = std::min(a.Y, b.Y);
  const int right = std::max(a.X + a.Width, b.X + b.Width);
  const int bottom = std::max(a.Y + a.Height, b.Y + b.Height);
  return {left, top, right - left, bottom - top};
}

}  // namespace

void WebDisplay::Show(const DisplayFrame& frame)
{
  graphics_ = frame.Mode == VideoMode::Graphics320x200;
  std::array<std::uint32_t, kColourRegisters> colours{};
  if (graphics_) {
    for (int i = 0; i < kColourRegisters; ++i) colours[static_cast<std::size_t>(i)] = RgbaOf(frame.Dac, i);
  } else {
    colours.fill(kOpaqueBlack);  // text mode: the page shows the console instead
  }
  // What changed since the last picture: only that is enlarged and shown
  // again (a game's step changes a few cells).
  int left = kScreenWidth;
  int right = 0;
  int top = kScreenHeight;
  int bottom = 0;
  visible_ = false;
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * kScreenWidth + x);
      const std::uint32_t colour = colours[frame.Screen[i]];
      visible_ |= colour != kOpaqueBlack;
      if (colour == rgba_[i]) continue;
      rgba_[i] = colour;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  screenHash_ = HashOf(frame.Screen);
  dacHash_ = HashOf(frame.Dac);
  dacPeak_ = *std::max_element(frame.Dac.begin(), frame.Dac.end());
  if (left < right) {
    const PixelRect now{left, top, right - left, bottom - top};
    changed_ = changed_.Width == 0 ? now : Union(changed_, now);
  }
  // An unchanged picture still counts as shown, for the page's log.
  pending_ = true;
}

void WebDisplay::Flush()
{
  if (!pending_) return;
  pending_ = false;
  if (!shown_) {
    shown_ = true;
    Redraw();
    return;
  }
  Draw(changed_);
}

void WebDisplay::Redraw()
{
  if (!shown_) return;
  pending_ = false;
  layout_ = LayoutForOutput(tolvar_page_output_width(), tolvar_page_output_height());
  place_.assign(static_cast<std::size_t>(layout_.Width) * static_cast<std::size_t>(layout_.Height), kOpaqueBlack);
  Draw(PixelRect{0, 0, kScreenWidth, kScreenHeight});
}

void WebDisplay::Draw(PixelRect changed)
{
  changed_ = PixelRect{};
  const PixelRect part = ScaleCrispPart(ArgbPicture{kScreenWidth, kScreenHeight, rgba_}, layout_.ScaleX, layout_.ScaleY,
                                        place_.data(), layout_.Width, layout_.Height, layout_.Width, changed);
  const int flags = (graphics_ ? kPageGraphics : 0) | (visible_ ? kPageVisible : 0);
  tolvar_page_present(place_.data(), layout_.X, layout_.Y, layout_.Width, layout_.Height, part.X, part.Y, part.Width,
                      part.Height, screenHash_, dacHash_, dacPeak_, flags);
}

}  // namespace tolvar
