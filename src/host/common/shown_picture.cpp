/*
 * Turns the machine's screen bytes and palette into 32-bit pixels and reports the rectangles to
 * redraw. With mode and palette unchanged, Show converts just the changed bytes; otherwise
 * Recolour rebuilds the colour table and the whole picture and compares it with the one before, as
 * it does for SetDimmed. Convert also lays the host's line over what it converts, so the line
 * outlasts partial updates.
 */
#include "host/common/shown_picture.h"

#include <algorithm>
#include <utility>

#include "host/common/screen_changes.h"

namespace tolvar {

namespace {

constexpr PixelRect kWholeScreen{0, 0, kScreenWidth, kScreenHeight};
// Dimmed: every channel at half its brightness.
constexpr int kDimShift = 1;

}  // namespace

ColourTable ShownColours(VideoMode mode, const Palette& dac, PixelOrder order, bool dimmed)
{
  ColourTable colours;
  if (mode != VideoMode::Graphics320x200) {
    colours.fill(kOpaqueBlack);
    return colours;
  }
  for (int i = 0; i < kColourRegisters; ++i) {
    const auto channel = [&](int c) {
      const std::uint32_t value = WidenDacValue(dac[static_cast<std::size_t>(3 * i + c)]);
      return dimmed ? value >> kDimShift : value;
    };
    // The first channel in the lowest byte for R, G, B, A in memory.
    const int redShift = order == PixelOrder::ArgbWords ? 16 : 0;
    // Red and blue swap places while green stays: 0xFFRRGGBB for ArgbWords, 0xFFBBGGRR otherwise,
    // which a little-endian machine stores as R, G, B, A.
    const int blueShift = 16 - redShift;
    colours[static_cast<std::size_t>(i)] =
        kOpaqueBlack | (channel(0) << redShift) | (channel(1) << 8) | (channel(2) << blueShift);
  }
  return colours;
}

// The table is built from mode_, dac_ and dimmed_, so these must stay declared before colours_ in
// the class.
ShownPicture::ShownPicture(PixelOrder order) : order_(order), colours_(ShownColours(mode_, dac_, order_, dimmed_)) {}

std::vector<PixelRect> ShownPicture::Show(const DisplayFrame& frame)
{
  const bool recoloured = frame.Mode != mode_ || !std::equal(frame.Dac.begin(), frame.Dac.end(), dac_.begin());
  if (!recoloured) {
    // The same colours: only the changed screen bytes need converting.
    std::vector<PixelRect> changed = ChangedRects(screen_, frame.Screen);
    // The copy has to stand between the comparison, which needs the old screen, and Convert, which
    // reads the new one.
    std::copy(frame.Screen.begin(), frame.Screen.end(), screen_.begin());
    for (const PixelRect& rect : changed) Convert(rect);
    return changed;
  }
  mode_ = frame.Mode;
  dac_ = frame.Dac;
  std::copy(frame.Screen.begin(), frame.Screen.end(), screen_.begin());
  return Recolour();
}

std::vector<PixelRect> ShownPicture::SetDimmed(bool dimmed, std::string_view line, HostLinePlace place)
{
  std::optional<HostLine> laidOut;
  if (dimmed && !line.empty()) laidOut = LayOutHostLine(line, place);
  // Equal when both are absent, or both present with the same band and ink; the first test makes
  // sure that line_ holds a value before it is read.
  const bool sameLine = laidOut.has_value() == line_.has_value() &&
                        (!laidOut || (laidOut->Band == line_->Band && laidOut->Ink == line_->Ink));
  if (dimmed == dimmed_ && sameLine) return {};
  dimmed_ = dimmed;
  line_ = std::move(laidOut);
  return Recolour();
}

std::vector<PixelRect> ShownPicture::Recolour()
{
  colours_ = ShownColours(mode_, dac_, order_, dimmed_);
  // Keeps the shown picture for the comparison without copying it; the older pixels this leaves in
  // pixels_ are all overwritten by the whole-screen Convert.
  pixels_.swap(previous_);
  Convert(kWholeScreen);
  return ChangedRects(previous_, pixels_);
}

void ShownPicture::Convert(const PixelRect& rect)
{
  for (int y = rect.Y; y < rect.Y + rect.Height; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * kScreenWidth;
    for (int x = rect.X; x < rect.X + rect.Width; ++x) {
      pixels_[row + static_cast<std::size_t>(x)] = colours_[screen_[row + static_cast<std::size_t>(x)]];
    }
  }
  // The line goes over whatever the screen shows beneath it; the text mode
  // shows nothing (a host shows the console instead).
  if (!line_ || !Graphics()) return;
  const PixelRect& band = line_->Band;
  // Where the rectangle and the band do not meet, a range comes out empty and nothing is drawn.
  const int top = std::max(rect.Y, band.Y);
  const int bottom = std::min(rect.Y + rect.Height, band.Y + band.Height);
  const int left = std::max(rect.X, band.X);
  const int right = std::min(rect.X + rect.Width, band.X + band.Width);
  for (int y = top; y < bottom; ++y) {
    const std::size_t row = static_cast<std::size_t>(y) * kScreenWidth;
    for (int x = left; x < right; ++x) {
      std::uint32_t& pixel = pixels_[row + static_cast<std::size_t>(x)];
      // These pixels were just made anew from the screen, so UnderHostBand is applied to the plain
      // colour and never to its own earlier result.
      pixel = line_->InkAt(x, y) ? kHostInk : UnderHostBand(pixel);
    }
  }
}

std::optional<std::uint32_t> ShownPicture::OnlyColour() const
{
  const std::uint32_t first = pixels_.front();
  if (std::all_of(pixels_.begin(), pixels_.end(), [&](std::uint32_t pixel) { return pixel == first; })) return first;
  return std::nullopt;
}

}  // namespace tolvar
