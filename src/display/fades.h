// Palette fades in time with the vertical retrace: a range of colour
// registers moves from one palette to another, one step per displayed frame,
// in exactly 64 frames.
#pragma once

#include <cstdint>

#include "machine/palette.h"

namespace tolvar {

inline constexpr int kFadeFrames = 64;

// Returns as soon as a new vertical retrace has begun; a retrace already in
// progress is let pass first.
void WaitRetrace();

// Each channel of registers First..Last moves one unit a frame towards
// Target, starting from Source (not from what the registers hold); every
// register of the range is written in every frame. First > Last writes
// nothing but still lasts 64 frames. The caller's palettes are only read.
void FadePalette(const Palette& Source, const Palette& Target, std::uint8_t First, std::uint8_t Last);

}  // namespace tolvar
