// Colour registers 0 to 11: the colours of the game screen's frame and
// panel, the digit images, the pause, game-over and win boxes and the
// snake's eye. Every level's palette holds the same values here, since a
// change of level leaves these registers lit while the playfield fades;
// the frame, the digits and the boxes use nothing else.
#pragma once

#include <cstdint>

#include "tolvar-data/art/colour.h"

namespace tolvar::art {

inline constexpr std::uint8_t kBlack = 0;
inline constexpr std::uint8_t kFrameDarkest = 1;
inline constexpr std::uint8_t kFrameDark = 2;
inline constexpr std::uint8_t kFrameMid = 3;
inline constexpr std::uint8_t kFrameLight = 4;
// The pupil in the snake's head sprites; the program draws it as 5.
inline constexpr std::uint8_t kEye = 5;
// The paper of the digit images: the program shows their colour 0 as 6.
inline constexpr std::uint8_t kDisplayWell = 6;
inline constexpr std::uint8_t kRed = 7;
inline constexpr std::uint8_t kGreen = 8;
inline constexpr std::uint8_t kPaleText = 9;
inline constexpr std::uint8_t kWhite = 10;
inline constexpr std::uint8_t kGold = 11;
inline constexpr int kFixedColourCount = 12;

// Registers 0..11 of a game palette.
void SetFixedColours(PaletteBuilder& palette);

}  // namespace tolvar::art
