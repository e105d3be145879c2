// What a host on the real clock tells tests and benchmarks that watch it
// from outside. When the environment variable TOLVAR_EVENT_FD names an open
// file descriptor, the host writes one line to it for each event:
//
//   start MONO        once, before anything else: the steady clock
//                     (CLOCK_MONOTONIC, nanoseconds) at machine time 0
//   clock MONO        after machine time stood still for a while (the window
//                     opening): machine time 0 now falls at MONO, so a frame
//                     of machine time T is due at MONO + T (a replay watched
//                     faster says its speed in its replay lines)
//   key-wait T        the program waits for a keystroke and none is waiting;
//                     T is machine time in nanoseconds
//   present T MONO    the frame of machine time T was presented on screen at
//                     steady time MONO
//   pause T MONO      the machine's clock stopped at machine time T (the
//                     window lost the focus) at steady time MONO
//   focus-back T MONO the focus came back to the stopped machine at steady
//                     time MONO: the host waits for a key to go on, which it
//                     keeps from the program
//   resume T MONO     and went on again from T
//   replay T SPEED SKIP PHASE
//                     a replay's watcher changed how it plays, or it
//                     ended (replay_viewer.h), at machine time T: SPEED 1
//                     to 32, SKIP skip or no-skip, PHASE playing, paused,
//                     stepping, ended or out-of-step; once when it starts
//   message-box N     the message box is shown; its text follows: N bytes
//                     of UTF-8, then a line end
//
// A test types only after a key-wait: a picture on screen does not say
// that the program listens. Where a test cannot hand the program a
// descriptor (a Windows program under wine), TOLVAR_EVENT_FILE names a
// file the lines are added to instead. Nothing is written without either
// variable; a write that fails closes the channel.
#pragma once

#include <chrono>
#include <optional>
#include <string_view>

#include "machine/machine_time.h"

namespace tolvar {

inline constexpr const char* kEventFdVariable = "TOLVAR_EVENT_FD";
inline constexpr const char* kEventFileVariable = "TOLVAR_EVENT_FILE";

class HostEvents {
 public:
  // The channel the environment names, or none.
  static HostEvents FromEnvironment();

  bool Open() const { return fd_ >= 0; }
  void Started(std::chrono::steady_clock::time_point machineTimeZero);
  void ClockMoved(std::chrono::steady_clock::time_point machineTimeZero);
  void KeyWait(MachineTime now);
  void Presented(MachineTime frame, std::chrono::steady_clock::time_point shown);
  void Paused(MachineTime now, std::chrono::steady_clock::time_point at);
  void FocusBack(MachineTime now, std::chrono::steady_clock::time_point at);
  void Resumed(MachineTime now, std::chrono::steady_clock::time_point at);
  void ReplayViewed(MachineTime now, int speed, bool skipIdle, std::string_view phase);
  void MessageBox(std::string_view text);

 private:
  void WriteLine(std::string_view event, long long first, std::optional<long long> second = std::nullopt);
  void Write(std::string_view text);
  int fd_ = -1;
};

}  // namespace tolvar
