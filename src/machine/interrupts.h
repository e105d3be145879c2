// Interrupt vectors and the interrupt controller.
//
// A vector is the routine the machine calls for an interrupt; routines take
// nothing and return nothing, like a handler entered by the hardware.
//
//   0x20  interrupt controller command port: 0x20 is the end-of-interrupt
//         command, which clears the request being served.
//
// Request 0 (the timer, interrupt 08h) is served only when no earlier one
// is still in service; one that comes meanwhile is held and delivered as
// soon as the end of interrupt arrives. A handler that never acknowledges
// therefore stops the timer, as on the real controller.
#pragma once

#include <array>
#include <cstdint>

namespace tolvar {

using InterruptRoutine = void (*)();

inline constexpr std::uint16_t kInterruptControllerPort = 0x20;
inline constexpr std::uint8_t kEndOfInterrupt = 0x20;
inline constexpr std::uint8_t kTimerInterrupt = 0x08;

struct InterruptState {
  std::array<InterruptRoutine, 256> Vectors{};
  bool TimerInService = false;
  bool TimerHeld = false;  // a request came while one was in service
};

// Inline: every timer interrupt ends with it.
inline void InterruptControllerPort(InterruptState& state, std::uint8_t value)
{
  if (value == kEndOfInterrupt) state.TimerInService = false;
}

// The operating system's get-vector and set-vector services.
InterruptRoutine GetInterruptVector(std::uint8_t number);
void SetInterruptVector(std::uint8_t number, InterruptRoutine routine);

}  // namespace tolvar
