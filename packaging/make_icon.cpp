// make_icon FILE SIZE: draws Tolvar's icon, a snake curling towards its
// food on a VGA-blue board, as a SIZE × SIZE PNG (SIZE a multiple of 16).
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "imaging/png_file.h"

namespace {

constexpr int kGrid = 16;  // the board in cells

struct Colour {
  std::uint8_t R, G, B;
};
constexpr Colour kBoard{0, 0, 84};
constexpr Colour kEdge{84, 84, 252};
constexpr Colour kBody{0, 168, 0};
constexpr Colour kBodyLight{84, 252, 84};
constexpr Colour kHead{252, 252, 84};
constexpr Colour kEye{0, 0, 0};
constexpr Colour kFood{252, 84, 84};

// The board, one character a cell: '#' edge, 'o' body, 'H' head, '*' food.
constexpr std::array<const char*, kGrid> kPicture = {
    "################", "#..............#", "#..oooooooo....#", "#..o......o....#",
    "#..o......o....#", "#..o..H...o....#", "#..o..o...o....#", "#..o..o...o....#",
    "#..o..o...o....#", "#..o..oooooo...#", "#..o...........#", "#..o...........#",
    "#..oooooooo..*.#", "#..............#", "#..............#", "################",
};

constexpr bool AllRowsFull()
{
  for (const char* row : kPicture) {
    if (std::string_view(row).size() != kGrid) return false;
  }
  return true;
}
static_assert(AllRowsFull());

}  // namespace

int main(int argc, char** argv)
{
  if (argc != 3) {
    std::fputs("usage: make_icon FILE SIZE\n", stderr);
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size < kGrid || size % kGrid != 0) {
    std::fputs("make_icon: SIZE must be a multiple of 16\n", stderr);
    return 2;
  }
  const int cell = size / kGrid;
  tolvar::RgbImage image;
  image.Width = size;
  image.Height = size;
  image.Pixels.resize(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 3);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const int cx = x / cell;
      const int cy = y / cell;
      const int ix = x % cell;
      const int iy = y % cell;
      const char what = kPicture[static_cast<std::size_t>(cy)][cx];
      Colour colour = kBoard;
      switch (what) {
        case '#': colour = kEdge; break;
        case 'o': colour = (ix + iy) % 2 == 0 && ix > 0 && iy > 0 ? kBodyLight : kBody; break;
        case 'H': colour = ix >= cell / 4 && ix < cell / 2 && iy >= cell / 4 && iy < cell / 2 ? kEye : kHead; break;
        case '*': colour = kFood; break;
        default: break;
      }
      const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(x)) * 3;
      image.Pixels[at] = colour.R;
      image.Pixels[at + 1] = colour.G;
      image.Pixels[at + 2] = colour.B;
    }
  }
  const std::string error = tolvar::WriteRgbPng(argv[1], image);
  if (!error.empty()) {
    std::fprintf(stderr, "make_icon: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
