/*
 * Copies a full-screen canvas into the fixed-size picture array; any other size throws, as
 * std::copy checks no bounds.
 */
#include <algorithm>
#include <stdexcept>

#include "tolvar-data/art/artwork.h"

namespace tolvar::art {

Picture ToPicture(const Canvas& canvas)
{
  if (canvas.Width() != kScreenWidth || canvas.Height() != kScreenHeight)
    throw std::invalid_argument("ToPicture: not 320 × 200");
  Picture picture{};
  std::copy(canvas.Pixels().begin(), canvas.Pixels().end(), picture.begin());
  return picture;
}

}  // namespace tolvar::art
