// The reading end of the window host's event channel (TOLVAR_EVENT_FD):
// the program's own signs that it waits for a key, and when each frame
// was presented. For the window tests and the benchmarks.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/machine_time.h"

namespace tolvar::testing {

struct HostEvent {
  std::string
      What;  // "start", "clock", "key-wait", "present", "pause", "focus-back", "resume", "replay", "message-box"
  MachineTime At = 0;         // key-wait, present, pause, focus-back, resume, replay: the machine's time
  std::int64_t SteadyNs = 0;  // start, clock, present, pause, focus-back, resume: the steady clock's
  std::string Text;           // message-box: its text; replay: "SPEED SKIP PHASE", such as "4 no-skip paused"
};

// The events of a channel written to a file, in order.
std::vector<HostEvent> ParseHostEvents(const std::string& text);

// Where machine time 0 fell on the steady clock for events[index]: by the
// last start, clock or resume up to it.
std::int64_t MachineZeroSteadyNs(const std::vector<HostEvent>& events, std::size_t index);

class HostEventReader {
 public:
  HostEventReader();
  ~HostEventReader();
  HostEventReader(const HostEventReader&) = delete;
  HostEventReader& operator=(const HostEventReader&) = delete;

  // The descriptor the program writes to; closed here once it has it.
  int WriteEnd() const { return writeEnd_; }
  void CloseWriteEnd();

  // The next event, or none when the timeout passes or the program closed
  // the channel.
  std::optional<HostEvent> Next(std::chrono::milliseconds timeout);
  // Reads until the next key-wait (its machine time), or none.
  std::optional<MachineTime> NextKeyWait(std::chrono::milliseconds timeout);
  // Reads until the next event of this kind, or none.
  std::optional<HostEvent> NextOf(const std::string& what, std::chrono::milliseconds timeout);
  // Reads what comes for `time`.
  void ReadFor(std::chrono::milliseconds time);
  // Reads to the end of the channel, which comes when the program has
  // ended; false when it does not within the timeout.
  bool ReadToEnd(std::chrono::milliseconds timeout);
  // Every event read so far, in order.
  const std::vector<HostEvent>& Seen() const { return seen_; }

 private:
  int readEnd_ = -1;
  int writeEnd_ = -1;
  bool ended_ = false;
  // The next event, if `pending_` holds all of it.
  std::optional<HostEvent> TakePending();

  std::string pending_;
  std::vector<HostEvent> seen_;
};

}  // namespace tolvar::testing
