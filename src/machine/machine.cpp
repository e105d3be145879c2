#include "machine/machine.h"

#include <algorithm>
#include <cassert>

#include "files/native_files.h"

namespace tolvar {

constinit Machine* detail::gCurrentMachine = nullptr;

MachineScope::MachineScope(Machine& machine) : previous_(detail::gCurrentMachine)
{
  detail::gCurrentMachine = &machine;
}

MachineScope::~MachineScope() { detail::gCurrentMachine = previous_; }

Machine::Machine(Host& host, MachineConfig config) : Memory(config.HeapBytes), host_(host), config_(std::move(config))
{
  Interrupts.Vectors[kTimerInterrupt] = BiosTimerInterrupt;
  DeclareBatchForm(Interrupts, BiosTimerInterrupt, BiosTimerInterrupts);
  Bios.TicksToday = TicksForTimeOfDay(config_.StartTimeOfDayMs);
  Timer.LoadTime = host_.Now();
}

Machine::~Machine()
{
  // The end of the process releases what a stopped program left open.
  for (const int handle : OpenHandles) CloseFileHandle(handle);
}

int Machine::Run(void (*program)())
{
  MachineScope scope(*this);
  try {
    program();
    RunExitProcs();
    return 0;
  } catch (const ProgramEnded& ended) {
    return ended.Status;
  } catch (const QuitRequested&) {
    // A program that does not handle the quit request just ends.
    RunExitProcs();
    return 0;
  }
}

MachineTime Machine::Now() { return serving_ ? *serving_ : host_.Now(); }

void Machine::Idle(MachineTime deadline, WaitReason reason)
{
  DeliverDueInterrupts();
  // What the program drew before it began to wait is shown now, well
  // within the refresh that follows the drawing.
  PresentIfChanged(deadline);
  ThrowIfQuitRequested();
  if (host_.Now() >= deadline) return;
  ++polls_;
  host_.WaitUntil(deadline, reason, *this);
  if (observer_ != nullptr) {
    // The program takes what came at the moment the wait ends.
    const MachineTime end = host_.Now();
    if (!handed_.empty() || end != deadline) observer_->WaitEnded(polls_, end, handed_);
    handed_.clear();
  }
  DeliverDueInterrupts();
  ThrowIfQuitRequested();
}

void Machine::ThrowIfQuitRequested()
{
  if (!quitRequested_ || quitThrown_) return;
  quitThrown_ = true;
  throw QuitRequested{};
}

void Machine::PresentIfChanged(MachineTime deadline)
{
  if (!host_.WantsFrames()) return;
  // The monitor shows screen memory once a frame, as the beam scans it, so
  // a change is on screen by the next frame at the earliest. Looking once a
  // frame, and before any wait that reaches into the next one, shows every
  // change as soon as a monitor could, without comparing the whole screen
  // at each of a game's thousand waits a second.
  const std::int64_t frame = FrameAt(Now());
  if (presented_ && frame == lookedInFrame_ && deadline < FrameStart(frame + 1)) return;
  lookedInFrame_ = frame;
  const DisplayFrame display = Display();
  const bool changed = !presented_ || display.Mode != presentedMode_ || display.Dac != presentedDac_ ||
                       !std::equal(display.Screen.begin(), display.Screen.end(), presentedScreen_.begin());
  if (!changed) return;
  host_.Present(display);
  presented_ = true;
  presentedMode_ = display.Mode;
  presentedDac_ = display.Dac;
  std::copy(display.Screen.begin(), display.Screen.end(), presentedScreen_.begin());
}

void Machine::DeliverDueInterrupts()
{
  if (serving_) return;  // an interrupt routine does not wait
  // A request held while another was in service goes as soon as it can.
  // Those that fall due while these are served (on a real clock) go at
  // the next call.
  const MachineTime now = host_.Now();
  if (Interrupts.TimerHeld && !Interrupts.TimerInService) ServeTimerInterrupt(now);
  if (NextTimerInterrupt(Timer) > now) return;
  // A batch only where two or more are due: a one-tick wait serves one.
  if (TimerInterruptDue(Timer, Timer.Raised + 2) <= now && ServeDueInBatch(now)) return;
  for (;;) {
    const MachineTime due = NextTimerInterrupt(Timer);
    if (due > now) return;
    ++Timer.Raised;
    ServeTimerInterrupt(due);
  }
}

bool Machine::ServeDueInBatch(MachineTime now)
{
  // A recorded port write carries its own interrupt's time; a routine in
  // service holds the next request.
  if (!config_.InterruptBatches || Ports.Recording || Interrupts.TimerInService || Interrupts.TimerHeld) return false;
  const InterruptBatch batch = BatchFormOf(Interrupts, Interrupts.Vectors[kTimerInterrupt]);
  if (batch == nullptr) return false;
  const std::int64_t last = LastTimerInterruptBy(Timer, now);
  const auto count = static_cast<std::uint64_t>(last - Timer.Raised);
  serving_ = TimerInterruptDue(Timer, last);
  Interrupts.TimerInService = true;
  const bool served = batch(count);
  serving_.reset();
  if (!served) {
    Interrupts.TimerInService = false;
    return false;
  }
  Timer.Raised = last;
  interruptsServed_ += count;
  return true;
}

void Machine::ServeTimerInterrupt(MachineTime due)
{
  if (Interrupts.TimerInService) {
    Interrupts.TimerHeld = true;
    return;
  }
  serving_ = due;
  do {
    Interrupts.TimerHeld = false;
    Interrupts.TimerInService = true;
    ++interruptsServed_;
    if (const InterruptRoutine routine = Interrupts.Vectors[kTimerInterrupt]) routine();
  } while (Interrupts.TimerHeld && !Interrupts.TimerInService);
  serving_.reset();
}

void Machine::RunExitProcs()
{
  if (exitProcsRun_) return;
  exitProcsRun_ = true;
  for (auto it = ExitProcs.rbegin(); it != ExitProcs.rend(); ++it) (*it)();
}

DisplayFrame Machine::Display() const { return {Video.Mode, Video.Memory, Dac.Registers}; }

void Machine::PressKey(Keystroke key)
{
  if (observer_ != nullptr) handed_.push_back({HandedInput::Kind::Key, key});
  PushKeystroke(Keyboard, key);
  if (key == kCtrlBreakKeystroke && Keyboard.BreakCheck) Keyboard.BreakPending = true;
}

void Machine::RequestQuit()
{
  // Only the first request changes anything.
  if (observer_ != nullptr && !quitRequested_) handed_.push_back({HandedInput::Kind::Quit, {}});
  quitRequested_ = true;
}

int Machine::KeystrokesWaiting() const { return tolvar::KeystrokesWaiting(Keyboard); }

}  // namespace tolvar
