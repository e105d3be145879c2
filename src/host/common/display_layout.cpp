/*
 * Works out where the picture goes in an output of a given size, and translates the scaling modes
 * to and from their names. LayoutForOutput first has the mode choose the width and height, then
 * derives the centring and the whole multiples from them, so those steps are the same for all
 * three modes.
 */
#include "host/common/display_layout.h"

#include <algorithm>
#include <array>

#include "machine/video.h"

namespace tolvar {

namespace {

struct NamedScaling {
  ScalingMode Mode;
  std::string_view Name;
};

// Crisp stays first: ScalingModeName falls back to the front entry for a mode not in the table.
constexpr std::array<NamedScaling, 3> kScalingNames = {{
    {ScalingMode::Crisp, "crisp"},
    {ScalingMode::Integer, "integer"},
    {ScalingMode::Stretch, "stretch"},
}};

// The largest 4:3 place in the output.
void FitFourByThree(int outputWidth, int outputHeight, DisplayLayout& layout)
{
  // Compares the shapes by cross multiplication, without fractions. For 1920 × 1080, 5760 >= 4320,
  // so the height is the limit and the width becomes 1440.
  if (outputWidth * kDisplayAspectHeight >= outputHeight * kDisplayAspectWidth) {
    layout.Height = outputHeight;
    layout.Width = std::max(1, outputHeight * kDisplayAspectWidth / kDisplayAspectHeight);
  } else {
    layout.Width = outputWidth;
    layout.Height = std::max(1, outputWidth * kDisplayAspectHeight / kDisplayAspectWidth);
  }
}

// The most output rows per screen row whose 4:3 picture fits; an output
// too small for one row per row fits the picture as crisp does.
void FitWholeRows(int outputWidth, int outputHeight, DisplayLayout& layout)
{
  const int byHeight = outputHeight / kScreenHeight;
  // Rows the width allows once 4:3 is kept. For 640 × 480 both limits give 2, so the picture is
  // 533 × 400.
  const int byWidth = outputWidth * kDisplayAspectHeight / (kDisplayAspectWidth * kScreenHeight);
  const int rows = std::min(byHeight, byWidth);
  if (rows < 1) {
    FitFourByThree(outputWidth, outputHeight, layout);
    return;
  }
  layout.Height = rows * kScreenHeight;
  layout.Width = layout.Height * kDisplayAspectWidth / kDisplayAspectHeight;
}

}  // namespace

std::string_view ScalingModeName(ScalingMode mode)
{
  for (const NamedScaling& named : kScalingNames) {
    if (named.Mode == mode) return named.Name;
  }
  return kScalingNames.front().Name;
}

std::optional<ScalingMode> ScalingModeNamed(std::string_view name)
{
  for (const NamedScaling& named : kScalingNames) {
    if (named.Name == name) return named.Mode;
  }
  return std::nullopt;
}

DisplayLayout LayoutForOutput(int outputWidth, int outputHeight, ScalingMode mode)
{
  DisplayLayout layout;
  // An output of no size counts as one pixel, so the place is at least 1 × 1.
  outputWidth = std::max(outputWidth, 1);
  outputHeight = std::max(outputHeight, 1);
  switch (mode) {
    case ScalingMode::Crisp: FitFourByThree(outputWidth, outputHeight, layout); break;
    case ScalingMode::Integer: FitWholeRows(outputWidth, outputHeight, layout); break;
    case ScalingMode::Stretch:
      layout.Width = outputWidth;
      layout.Height = outputHeight;
      break;
  }
  layout.X = (outputWidth - layout.Width) / 2;
  layout.Y = (outputHeight - layout.Height) / 2;
  // Rounded up, so the enlargement is never smaller than the place: 1440 × 1080 gives 5 and 6,
  // that is 1600 × 1200.
  layout.ScaleX = std::max(1, (layout.Width + kScreenWidth - 1) / kScreenWidth);
  layout.ScaleY = std::max(1, (layout.Height + kScreenHeight - 1) / kScreenHeight);
  return layout;
}

}  // namespace tolvar
