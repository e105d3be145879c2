// The virtual PC: one object that owns the devices, given its host (which
// supplies the clock, the display and the input) and its configuration.
//
// The machine's services are free procedures (ReadKeyCode, AllocBlock, ...)
// that act on the current machine; Run makes a machine current for the
// length of one program. Time passes only in Idle: every poll of a hardware
// state that has not changed ends up there, and Idle sleeps or jumps to the
// next moment the state can change, serving the timer interrupts that fall
// due on the way, in order, each at its own due time.
#pragma once

#include <cassert>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <vector>

#include "machine/bios_clock.h"
#include "machine/console.h"
#include "machine/dac.h"
#include "machine/dos_files.h"
#include "machine/heap.h"
#include "machine/host.h"
#include "machine/input_observer.h"
#include "machine/interrupts.h"
#include "machine/keyboard.h"
#include "machine/port_log.h"
#include "machine/random.h"
#include "machine/retrace.h"
#include "machine/timer_chip.h"
#include "machine/video.h"

namespace tolvar {

struct MachineConfig {
  std::uint32_t HeapBytes = kDefaultHeapBytes;
  // Replaces the time of day as the random generator's seed.
  std::optional<std::uint64_t> Seed;
  // The local time of day at power-on, for the BIOS clock.
  std::uint32_t StartTimeOfDayMs = 0;
  // The DOS current directory.
  std::filesystem::path CurrentDirectory = ".";
  // Timer interrupts that fall due within one wait served together where a
  // routine has a batch form (interrupts.h); off: one by one, as a check.
  bool InterruptBatches = true;
};

class Machine final : public MachineLink {
 public:
  explicit Machine(Host& host, MachineConfig config = {});
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Runs `program` on this machine and returns its exit status.
  int Run(void (*program)());

  const MachineConfig& Config() const { return config_; }
  Host& HostOf() { return host_; }

  // Machine time now; while an interrupt is served, its due time.
  MachineTime Now();

  // Lets time pass until `deadline`, or less when input arrives; callers
  // loop on their own condition. Serves due interrupts, shows the display
  // when it changed, and throws QuitRequested once the host has asked to
  // quit.
  void Idle(MachineTime deadline, WaitReason reason);

  // Serves every timer interrupt due by now, in order.
  void DeliverDueInterrupts();
  std::uint64_t InterruptsServed() const { return interruptsServed_; }

  // Runs the exit procedures once, the last added first.
  void RunExitProcs();

  // For the host: what the display shows now, and its input.
  DisplayFrame Display() const override;
  void PressKey(Keystroke key) override;
  void RequestQuit() override;
  int KeystrokesWaiting() const override;
  std::uint64_t Polls() const override { return polls_; }
  bool QuitWasRequested() const { return quitRequested_; }

  // Tells `observer` (none: nullptr) of the input of every wait from now
  // on; it must outlive the machine or be taken away first.
  void ObserveInput(InputObserver* observer) { observer_ = observer; }

  // The devices.
  VideoAdapter Video;
  DacState Dac;
  RetraceState Retrace;
  TimerChip Timer;
  InterruptState Interrupts;
  BiosClock Bios;
  KeyboardState Keyboard;
  Heap Memory;
  RandomState Random;
  PortLog Ports;
  std::vector<ExitProc> ExitProcs;
  std::set<int> OpenHandles;
  FileFaultPlan FileFaults;

 private:
  void ServeTimerInterrupt(MachineTime due);
  // All that are due by `now` in one call of the vector's batch form, where
  // it has one and may; false when they are to be served one by one.
  bool ServeDueInBatch(MachineTime now);
  void PresentIfChanged(MachineTime deadline);
  void ThrowIfQuitRequested();

  Host& host_;
  MachineConfig config_;
  std::optional<MachineTime> serving_;
  std::uint64_t interruptsServed_ = 0;
  bool quitRequested_ = false;
  bool quitThrown_ = false;
  bool exitProcsRun_ = false;
  std::uint64_t polls_ = 0;
  InputObserver* observer_ = nullptr;
  // What the host has handed over in the current wait, for the observer.
  std::vector<HandedInput> handed_;
  // What the host was last shown.
  bool presented_ = false;
  std::int64_t lookedInFrame_ = -1;  // the frame of the last look at the display
  VideoMode presentedMode_ = VideoMode::Text80x25;
  std::array<std::uint8_t, kScreenBytes> presentedScreen_{};
  Palette presentedDac_{};
};

namespace detail {
extern constinit Machine* gCurrentMachine;
}

// The machine that the services act on; there is one while a program runs.
// Inline: every port access and service asks for it.
inline Machine& CurrentMachine()
{
  assert(detail::gCurrentMachine != nullptr && "no machine is running");
  return *detail::gCurrentMachine;
}

// Makes a machine current for a scope (for tests that call services
// directly, outside Run).
class MachineScope {
 public:
  explicit MachineScope(Machine& machine);
  ~MachineScope();
  MachineScope(const MachineScope&) = delete;
  MachineScope& operator=(const MachineScope&) = delete;

 private:
  Machine* previous_;
};

}  // namespace tolvar
