// Palette fades in time with the vertical retrace: a range of colour
// registers moves from one palette to another, one step per displayed frame,
// in exactly 64 frames.
#pragma once

#include <cstdint>

#include "machine/palette.h"

namespace tolvar {

inline constexpr int kFadeFrames = 64;
// The whole range of colour registers, for a fade of the whole screen.
inline constexpr std::uint8_t kFirstRegister = 0;
inline constexpr std::uint8_t kLastRegister = kColourRegisters - 1;

// Returns as soon as a new vertical retrace has begun; a retrace already in
// progress is let pass first.
void WaitRetrace();

// Each channel of registers first..last moves one unit a frame towards
// target, starting from source (not from what the registers hold); every
// register of the range is written in every frame. first > last writes
// nothing but still lasts 64 frames. The caller's palettes are only read.
void FadePalette(const Palette& source, const Palette& target, std::uint8_t first, std::uint8_t last);

}  // namespace tolvar
