// The VGA's input status register, port 0x3DA.
//
//   bit 3  vertical retrace: set for the first kRetraceNs of every frame
//   bit 0  display disabled: set with bit 3 (the beam is not drawing)
//
// Mode 13h refreshes at 25.175 MHz / (800 × 449 dots) = 70.086 Hz. The bit
// is computed from machine time since power-on, not from a count of polls.
// A read that would return what the previous read returned first waits for
// the bit's next edge: a poll loop on this port sleeps (real time) or jumps
// (virtual time) instead of spinning.
#pragma once

#include <cstdint>

#include "machine/machine_time.h"

namespace tolvar {

inline constexpr std::uint16_t kInputStatusPort = 0x3DA;
inline constexpr std::uint8_t kVerticalRetraceBit = 0x08;
inline constexpr std::uint8_t kDisplayDisabledBit = 0x01;

inline constexpr std::int64_t kVgaDotClockHz = 25'175'000;
inline constexpr std::int64_t kDotsPerLine = 800;
inline constexpr std::int64_t kLinesPerFrame = 449;
inline constexpr std::int64_t kDotsPerFrame = kDotsPerLine * kLinesPerFrame;
// The vertical sync pulse of mode 13h: two lines.
inline constexpr MachineTime kRetraceNs = CyclesToNs(2 * kDotsPerLine, kVgaDotClockHz);

// Start of frame n (its retrace begins there).
constexpr MachineTime FrameStart(std::int64_t frame) { return CyclesToNs(frame * kDotsPerFrame, kVgaDotClockHz); }

// The frame that is being shown at time t.
std::int64_t FrameAt(MachineTime t);
bool InVerticalRetrace(MachineTime t);
// The first time after t at which the retrace bit changes.
MachineTime NextRetraceEdge(MachineTime t);

struct RetraceState {
  bool HavePreviousRead = false;
  bool PreviousBit = false;
};

std::uint8_t InputStatusPort(RetraceState& state);

}  // namespace tolvar
