// The record types of the data file (offsets in datafile/layout.h).
#pragma once

#include <array>
#include <cstdint>

#include "datafile/layout.h"
#include "machine/palette.h"
#include "machine/short_string.h"

namespace tolvar {

// A full screen of colour indices, row by row from the top: the layout of
// screen memory in mode 13h.
using Picture = std::array<std::uint8_t, kPictureBytes>;

// 256 glyphs of 5 × 5 bytes, row by row; 0 is a clear pixel, anything else
// a set one.
using FontData = std::array<std::uint8_t, kFontBytes>;

// A 16-bit number stored least significant byte first, whatever the
// machine's own byte order.
struct LittleEndian16 {
  std::uint8_t Low = 0;
  std::uint8_t High = 0;
  constexpr operator std::uint16_t() const { return static_cast<std::uint16_t>(Low | (High << 8)); }
  constexpr LittleEndian16& operator=(std::uint16_t value)
  {
    Low = static_cast<std::uint8_t>(value & 0xFF);
    High = static_cast<std::uint8_t>(value >> 8);
    return *this;
  }
};

struct BestScoreEntry {
  ShortString<kNameCapacity> Name;
  LittleEndian16 Score;
};

// Ten entries, the best first.
using BestScoreTable = std::array<BestScoreEntry, kBestScoreEntries>;

static_assert(sizeof(BestScoreEntry) == kBestScoreEntryBytes);
static_assert(sizeof(BestScoreTable) == kBestScoreTableBytes);
static_assert(sizeof(Picture) == kPictureBytes);
static_assert(sizeof(FontData) == kFontBytes);

}  // namespace tolvar
