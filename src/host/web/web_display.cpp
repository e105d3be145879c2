/*
 * Keeps one box around what changed in the picture and hands that part, enlarged, to the page.
 * Show and SetDimmed grow the box; Flush draws it, while Redraw draws the whole screen. Both end
 * in Draw, which empties the box. The enlarged copy in `placed_` lasts between calls and gets its
 * size in Redraw, so the first Flush has to go that way.
 */
#include "host/web/web_display.h"

#include <algorithm>

#include "host/common/display_layout.h"
#include "host/web/page_bridge.h"
#include "machine/fnv1a.h"
#include "machine/video.h"

namespace tolvar {

namespace {

PixelRect Union(const PixelRect& a, const PixelRect& b)
{
  // For {8, 8, 8, 8} and {24, 0, 8, 8} this gives {8, 0, 24, 16}. An empty rectangle would still
  // pull the box to its corner, so callers test `changed_` for that first.
  const int left = std::min(a.X, b.X);
  const int top = std::min(a.Y, b.Y);
  const int right = std::max(a.X + a.Width, b.X + b.Width);
  const int bottom = std::max(a.Y + a.Height, b.Y + b.Height);
  return {left, top, right - left, bottom - top};
}

}  // namespace

void WebDisplay::Show(const DisplayFrame& frame)
{
  // What changed since the last picture: only that is enlarged and shown
  // again (a game's step changes a few cells).
  for (const PixelRect& rect : picture_.Show(frame)) changed_ = changed_.Empty() ? rect : Union(changed_, rect);
  screenHash_ = Fnv1a32(frame.Screen);
  dacHash_ = Fnv1a32(frame.Dac);
  dacPeak_ = *std::max_element(frame.Dac.begin(), frame.Dac.end());
  // An unchanged picture still counts as shown, for the page's log.
  pending_ = true;
}

void WebDisplay::SetDimmed(bool dimmed, std::string_view line)
{
  // The hashes stay those of the last Show: they cover the machine's frame, not the dimming.
  for (const PixelRect& rect : picture_.SetDimmed(dimmed, line)) {
    changed_ = changed_.Empty() ? rect : Union(changed_, rect);
    pending_ = true;
  }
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
  // Before the first Flush a new canvas size needs no work, as that Flush asks for the size
  // itself.
  if (!shown_) return;
  pending_ = false;
  const DisplayLayout layout = LayoutForOutput(tolvar_page_output_width(), tolvar_page_output_height());
  if (place_.Fit(layout)) {
    placed_.assign(static_cast<std::size_t>(layout.Width) * static_cast<std::size_t>(layout.Height), kOpaqueBlack);
  }
  Draw(PixelRect{0, 0, kScreenWidth, kScreenHeight});
}

// `changed` comes by value because Flush passes `changed_`, which is cleared before the part is
// worked out.
void WebDisplay::Draw(PixelRect changed)
{
  changed_ = PixelRect{};
  const DisplayLayout& layout = place_.Layout();
  const PixelRect part = place_.Scaler().OutputOf(changed);
  place_.Scaler().Scale(picture_.Pixels(), placed_.data(), layout.Width, part);
  // Text mode shows black: the page shows the console instead.
  const bool visible = picture_.OnlyColour() != kOpaqueBlack;
  const int flags = (picture_.Graphics() ? kPageGraphics : 0) | (visible ? kPageVisible : 0);
  tolvar_page_present(placed_.data(), layout.X, layout.Y, layout.Width, layout.Height, part.X, part.Y, part.Width,
                      part.Height, screenHash_, dacHash_, dacPeak_, flags);
}

}  // namespace tolvar
