// Where the 320 × 200 picture goes in a window, in one of three ways:
//
//   crisp    at 4:3, as a VGA monitor showed mode 13h (each pixel 1.2 times
//            as tall as wide), as large as the window allows, centred, with
//            black bars on the other sides
//   integer  every screen row the same whole number of output rows, the
//            largest that fits, the width following 4:3 (as emulators'
//            vertical integer scaling does), centred between black bars
//   stretch  the whole window, whatever its shape
//
// To stay crisp at any size the picture is first enlarged by whole
// multiples with nearest sampling, to the smallest size at least as large
// as its place, and only that is scaled (smoothly) into the place, so
// every pixel keeps a sharp edge at most one output pixel wide.
#pragma once

#include <optional>
#include <string_view>

namespace tolvar {

inline constexpr int kDisplayAspectWidth = 4;
inline constexpr int kDisplayAspectHeight = 3;

enum class ScalingMode { Crisp, Integer, Stretch };

// "crisp", "integer", "stretch".
std::string_view ScalingModeName(ScalingMode mode);
std::optional<ScalingMode> ScalingModeNamed(std::string_view name);

struct DisplayLayout {
  int X = 0;  // the picture's place in the output, in output pixels
  int Y = 0;
  int Width = 0;
  int Height = 0;
  int ScaleX = 1;  // the whole multiples of the first enlargement
  int ScaleY = 1;
  bool operator==(const DisplayLayout&) const = default;
};

DisplayLayout LayoutForOutput(int outputWidth, int outputHeight, ScalingMode mode = ScalingMode::Crisp);

}  // namespace tolvar
