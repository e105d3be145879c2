/*
 * Enlarges and thickens small pixel shapes by looking at each pixel's neighbours. Every function
 * reads one canvas and writes another, so a pixel already decided cannot influence the next. The
 * two scalers copy existing values and blend none, which lets their results be fed back in for the
 * larger factors.
 */
#include "tolvar-data/art/mask.h"

#include <stdexcept>

namespace tolvar::art {

namespace {

// Repeats the border outwards, so at an edge the missing neighbour equals the nearest border pixel
// and no false contour arises there.
std::uint8_t Sample(const Canvas& m, int x, int y)
{
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  if (x >= m.Width()) x = m.Width() - 1;
  if (y >= m.Height()) y = m.Height() - 1;
  return m.At(x, y);
}

}  // namespace

Canvas Scale2x(const Canvas& m)
{
  Canvas out(m.Width() * 2, m.Height() * 2);
  for (int y = 0; y < m.Height(); ++y) {
    for (int x = 0; x < m.Width(); ++x) {
      const std::uint8_t a = Sample(m, x, y - 1), b = Sample(m, x + 1, y), c = Sample(m, x - 1, y),
                         d = Sample(m, x, y + 1), p = m.At(x, y);
      // A corner is rounded only where the contour turns. With above and left 1 and the rest 0,
      // the top left quarter becomes 1; on a straight line opposite neighbours match and the pixel
      // is merely doubled.
      const bool edge = b != c && a != d;
      out.Set(2 * x, 2 * y, edge && c == a ? a : p);
      out.Set(2 * x + 1, 2 * y, edge && a == b ? b : p);
      out.Set(2 * x, 2 * y + 1, edge && d == c ? c : p);
      out.Set(2 * x + 1, 2 * y + 1, edge && b == d ? d : p);
    }
  }
  return out;
}

Canvas Scale3x(const Canvas& m)
{
  Canvas out(m.Width() * 3, m.Height() * 3);
  for (int y = 0; y < m.Height(); ++y) {
    for (int x = 0; x < m.Width(); ++x) {
      const std::uint8_t a = Sample(m, x - 1, y - 1), b = Sample(m, x, y - 1), c = Sample(m, x + 1, y - 1),
                         d = Sample(m, x - 1, y), e = m.At(x, y), f = Sample(m, x + 1, y), g = Sample(m, x - 1, y + 1),
                         h = Sample(m, x, y + 1), i = Sample(m, x + 1, y + 1);
      std::uint8_t o[9] = {e, e, e, e, e, e, e, e, e};
      // The centre o[4] stays e. A middle piece such as o[1] also needs the far corner to differ
      // from e, so shallow slopes are filled further than plain diagonals.
      if (b != h && d != f) {
        o[0] = d == b ? d : e;
        o[1] = (d == b && e != c) || (b == f && e != a) ? b : e;
        o[2] = b == f ? f : e;
        o[3] = (d == b && e != g) || (d == h && e != a) ? d : e;
        o[5] = (b == f && e != i) || (h == f && e != c) ? f : e;
        o[6] = d == h ? d : e;
        o[7] = (d == h && e != i) || (h == f && e != g) ? h : e;
        o[8] = h == f ? f : e;
      }
      for (int k = 0; k < 9; ++k) out.Set(3 * x + k % 3, 3 * y + k / 3, o[k]);
    }
  }
  return out;
}

Canvas ScaleSmooth(const Canvas& mask, int factor)
{
  switch (factor) {
    case 1: return mask;
    case 2: return Scale2x(mask);
    case 3: return Scale3x(mask);
    case 4: return Scale2x(Scale2x(mask));
    // The second pass smooths the steps left by the first: 3 × 2 = 6.
    case 6: return Scale2x(Scale3x(mask));
    default: throw std::invalid_argument("ScaleSmooth: factor must be 1, 2, 3, 4 or 6");
  }
}

Canvas Dilate(const Canvas& mask)
{
  Canvas out(mask.Width(), mask.Height());
  for (int y = 0; y < mask.Height(); ++y) {
    for (int x = 0; x < mask.Width(); ++x) {
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy) {
        // Outside counts as empty, and the result keeps the mask's size, so growth past the border
        // is cut off.
        for (int dx = -1; dx <= 1 && !near; ++dx) near = mask.Inside(x + dx, y + dy) && mask.At(x + dx, y + dy) != 0;
      }
      out.Set(x, y, near ? 1 : 0);
    }
  }
  return out;
}

}  // namespace tolvar::art
