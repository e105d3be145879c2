/*
 * Builds the scaler anew only when the layout differs from the last one fitted or none is fitted.
 */
#include "host/common/picture_place.h"

#include "machine/video.h"

namespace tolvar {

bool PicturePlace::Fit(const DisplayLayout& layout)
{
  if (fitted_ && layout == layout_) return false;
  fitted_ = true;
  layout_ = layout;
  scaler_ = CrispScaler(kScreenWidth, kScreenHeight, layout.ScaleX, layout.ScaleY, layout.Width, layout.Height);
  return true;
}

}  // namespace tolvar
