// The reading end of the window host's event channel (TOLVAR_EVENT_FD):
// the program's own signs that it waits for a key, and when each frame
// was presented.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tolvar::testing {

struct HostEvent {
  std::string What;  // "start", "key-wait", "present", "pause", "resume", "message-box"
  std::int64_t First = 0;
  std::int64_t Second = 0;
  std::string Text;  // the message box's
};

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
  std::optional<std::int64_t> NextKeyWait(std::chrono::milliseconds timeout);
  // Reads until the next event of this kind, or none.
  std::optional<HostEvent> NextOf(const std::string& what, std::chrono::milliseconds timeout);
  // Every event read so far, in order.
  const std::vector<HostEvent>& Seen() const { return seen_; }

 private:
  int readEnd_ = -1;
  int writeEnd_ = -1;
  // The next event, if `pending_` holds all of it.
  std::optional<HostEvent> TakePending();

  std::string pending_;
  std::vector<HostEvent> seen_;
};

}  // namespace tolvar::testing
