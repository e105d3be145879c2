// The VGA in the two modes the program uses. Mode 13h shows 64,000 bytes of
// screen memory, pixel (x, y) at byte y × 320 + x, each byte a colour
// register number; mode 3 is the text mode the console writes in. Setting
// mode 13h clears screen memory, as the BIOS's mode set does.
#pragma once

#include <array>
#include <cstdint>

#include "machine/host.h"

namespace tolvar {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;
inline constexpr int kScreenBytes = kScreenWidth * kScreenHeight;

inline constexpr std::uint8_t kGraphicsMode = static_cast<std::uint8_t>(VideoMode::Graphics320x200);
inline constexpr std::uint8_t kTextMode = static_cast<std::uint8_t>(VideoMode::Text80x25);

struct VideoAdapter {
  VideoMode Mode = VideoMode::Text80x25;
  std::array<std::uint8_t, kScreenBytes> Memory{};
};

// BIOS video service, function 0: mode 0x13 or mode 3.
void SetVideoMode(std::uint8_t mode);
// BIOS video service, function 0Fh.
std::uint8_t GetVideoMode();

// The displayed picture in mode 13h (segment A000h), 64,000 bytes.
std::uint8_t* ScreenMemory();

}  // namespace tolvar
