// Where everything lies on the Sheet, the off-screen picture with the
// current level's playfield background and the program's images. All
// bounds are inclusive.
#pragma once

#include <cstdint>

#include "datafile/board_geometry.h"

namespace tolvar {

struct SheetRect {
  std::uint16_t X1;
  std::uint16_t Y1;
  std::uint16_t X2;
  std::uint16_t Y2;
};

// 55 × 40 cells of the current level's background.
inline constexpr SheetRect PlayfieldBackground{0, 0, kPlayfieldWidth - 1, kPlayfieldHeight - 1};
inline constexpr SheetRect GameOverBox{221, 0, 290, 14};
inline constexpr SheetRect PauseBox{221, 46, 262, 60};
inline constexpr SheetRect WinBox{0, 166, 251, 180};

// Three strips of the digits 0..9, each digit 6 × 9 pixels, digit d at
// x kDigitStripLeft + kDigitPitch × d. The strips' top rows:
inline constexpr std::uint16_t ScoreDigits = 16;
inline constexpr std::uint16_t LengthDigits = 26;
inline constexpr std::uint16_t LevelDigits = 36;
inline constexpr std::uint16_t kDigitStripLeft = 221;
inline constexpr std::uint16_t kDigitPitch = 7;
inline constexpr std::uint16_t kDigitWidth = 6;
inline constexpr std::uint16_t kDigitHeight = 9;
// What a digit image's colour 0 shows on the screen.
inline constexpr std::uint8_t kDigitPaperColour = 6;

inline constexpr std::uint16_t RectWidth(const SheetRect& r) { return static_cast<std::uint16_t>(r.X2 - r.X1 + 1); }
inline constexpr std::uint16_t RectHeight(const SheetRect& r) { return static_cast<std::uint16_t>(r.Y2 - r.Y1 + 1); }

static_assert(PlayfieldBackground.X2 == 219 && PlayfieldBackground.Y2 == 159);

}  // namespace tolvar
