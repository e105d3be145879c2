// Machine time: nanoseconds since the virtual PC was switched on.
//
// Every device derives its state from this one total (retrace phase, timer
// interrupts, delays), never from summed deltas, so nothing drifts.
#pragma once

#include <cstdint>
#include <limits>

namespace tolvar {

using MachineTime = std::int64_t;  // nanoseconds

inline constexpr MachineTime kNsPerMs = 1'000'000;
inline constexpr MachineTime kNsPerSecond = 1'000'000'000;
inline constexpr MachineTime kForever = std::numeric_limits<MachineTime>::max();

// floor(count * kNsPerSecond / hz) without overflow for any count a run reaches.
constexpr MachineTime CyclesToNs(std::int64_t count, std::int64_t hz)
{
  return (count / hz) * kNsPerSecond + ((count % hz) * kNsPerSecond) / hz;
}

constexpr MachineTime MsToNs(std::int64_t ms) { return ms * kNsPerMs; }

}  // namespace tolvar
