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
//
// The program cannot run between timer interrupts that fall due within one
// wait, so where the routine on interrupt 08h has a declared batch form,
// the machine serves them all in one call of it: when no port writes are
// recorded and no interrupt is in service (MachineConfig::InterruptBatches
// turns this off, for the tests that compare both ways).
#pragma once

#include <array>
#include <cstdint>

namespace tolvar {

using InterruptRoutine = void (*)();
// Serves `count` interrupts at once, leaving everything as `count` calls of
// its routine in a row would (the last one acknowledged), or returns false
// having changed nothing. It may not depend on the time, write a port other
// than the end of interrupt, or wait.
using InterruptBatch = bool (*)(std::uint64_t count);

inline constexpr std::uint16_t kInterruptControllerPort = 0x20;
inline constexpr std::uint8_t kEndOfInterrupt = 0x20;
inline constexpr std::uint8_t kTimerInterrupt = 0x08;

inline constexpr int kMostBatchForms = 4;

struct BatchForm {
  InterruptRoutine Routine = nullptr;
  InterruptBatch Batch = nullptr;
};

struct InterruptState {
  std::array<InterruptRoutine, 256> Vectors{};
  std::array<BatchForm, kMostBatchForms> BatchForms{};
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

// Declares `batch` as the batch form of `routine` (again: replaces it).
void DeclareBatchForm(InterruptState& state, InterruptRoutine routine, InterruptBatch batch);
void DeclareBatchForm(InterruptRoutine routine, InterruptBatch batch);
// The batch form declared for `routine`, or nullptr.
inline InterruptBatch BatchFormOf(const InterruptState& state, InterruptRoutine routine)
{
  for (const BatchForm& form : state.BatchForms) {
    if (form.Routine == routine && routine != nullptr) return form.Batch;
  }
  return nullptr;
}
InterruptBatch BatchFormOf(InterruptRoutine routine);

}  // namespace tolvar
