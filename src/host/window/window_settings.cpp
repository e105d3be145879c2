/*
 * Works out window sizes in whole pixels. The other two functions both end in AtLeastMinimum, so
 * the minimum wins over the desktop's share and the displays' limit.
 */
#include "host/window/window_settings.h"

#include <algorithm>

namespace tolvar {

namespace {
constexpr int kDesktopSharePercent = 80;
}  // namespace

WindowSize WindowSizeForDesktop(int desktopWidth, int desktopHeight)
{
  // Multiplied before dividing, since 80 / 100 alone is 0 in integers: 1920 × 1080 gives 1536 ×
  // 864.
  const int width = desktopWidth * kDesktopSharePercent / 100;
  const int height = desktopHeight * kDesktopSharePercent / 100;
  const DisplayLayout fit = LayoutForOutput(width, height, ScalingMode::Crisp);
  return AtLeastMinimum({fit.Width, fit.Height});
}

WindowSize WithinDisplays(WindowSize size, WindowSize largest)
{
  return AtLeastMinimum({std::min(size.Width, largest.Width), std::min(size.Height, largest.Height)});
}

WindowSize AtLeastMinimum(WindowSize size)
{
  return {std::max(size.Width, kMinimumWindowWidth), std::max(size.Height, kMinimumWindowHeight)};
}

}  // namespace tolvar
