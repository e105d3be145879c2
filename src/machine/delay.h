// Waiting for time to pass: the calibrated delay and the halt until the
// next interrupt. Both hand the wait to the machine, which sleeps (real
// time) or jumps (virtual time) and delivers the interrupts that fall due.
#pragma once

#include <cstdint>

namespace tolvar {

// About Ms milliseconds; 0 returns at once.
void DelayMs(std::uint16_t ms);

// Returns once at least one interrupt has been served: how a loop that polls
// a counter raised by an interrupt waits for it to change.
void WaitForInterrupt();

}  // namespace tolvar
