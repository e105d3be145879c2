#include "host/common/display_layout.h"

#include <algorithm>

#include "machine/video.h"

namespace tolvar {

DisplayLayout LayoutForOutput(int outputWidth, int outputHeight)
{
  DisplayLayout layout;
  outputWidth = std::max(outputWidth, 1);
  outputHeight = std::max(outputHeight, 1);
  if (outputWidth * kDisplayAspectHeight >= outputHeight * kDisplayAspectWidth) {
    layout.Height = outputHeight;
    layout.Width = std::max(1, outputHeight * kDisplayAspectWidth / kDisplayAspectHeight);
  } else {
    layout.Width = outputWidth;
    layout.Height = std::max(1, outputWidth * kDisplayAspectHeight / kDisplayAspectWidth);
  }
  layout.X = (outputWidth - layout.Width) / 2;
  layout.Y = (outputHeight - layout.Height) / 2;
  layout.ScaleX = std::max(1, (layout.Width + kScreenWidth - 1) / kScreenWidth);
  layout.ScaleY = std::max(1, (layout.Height + kScreenHeight - 1) / kScreenHeight);
  return layout;
}

}  // namespace tolvar
