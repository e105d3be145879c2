/*
 * Turns the text a program writes to a pipe into events, one line each, with a counted text after
 * a message box. Next reads pieces of any size into pending_, and ParseFirst cuts an event off
 * only when all of it has arrived. The other reading methods are loops over Next, so whatever they
 * skip still ends up in Seen(). The end of the channel shows only when every copy of the write end
 * is closed, so CloseWriteEnd has to be called once the program has started.
 */
#include "support/host_event_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace tolvar::testing {

HostEventReader::HostEventReader()
{
  int fds[2];
  // Both ends close on exec, so a started program keeps the write end only if it is listed in
  // ChildSetup::Inherited.
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  readEnd_ = fds[0];
  writeEnd_ = fds[1];
}

HostEventReader::~HostEventReader()
{
  CloseWriteEnd();
  if (readEnd_ >= 0) close(readEnd_);
}

// While this process holds its own copy, read never reports the end and ReadToEnd can only time
// out. The -1 makes a second call, or the destructor's, harmless.
void HostEventReader::CloseWriteEnd()
{
  if (writeEnd_ >= 0) close(writeEnd_);
  writeEnd_ = -1;
}

namespace {

// The first event of `text` when it holds all of it, and how many bytes
// it took.
std::optional<HostEvent> ParseFirst(const std::string& text, std::size_t& taken)
{
  const std::size_t end = text.find('\n');
  // `taken` means something only when an event is returned; on none the caller keeps its text and
  // tries again with more.
  if (end == std::string::npos) return std::nullopt;
  std::istringstream line(text.substr(0, end));
  HostEvent event;
  line >> event.What;
  std::int64_t bytes = 0;
  if (event.What == "start" || event.What == "clock") {
    line >> event.SteadyNs;
  } else if (event.What == "message-box") {
    line >> bytes;
  } else if (event.What == "replay") {
    // The speed, skip or not, the phase.
    line >> event.At;
    // Skips the blanks after the time, then takes the rest of the line whole, spaces included.
    std::getline(line >> std::ws, event.Text);
  } else {
    // A key-wait line without a second number leaves SteadyNs at 0.
    line >> event.At >> event.SteadyNs;
  }
  taken = end + 1;
  if (event.What == "message-box") {
    // Its text follows: that many bytes and a line end.
    const auto length = static_cast<std::size_t>(std::max<std::int64_t>(bytes, 0));
    if (text.size() < taken + length + 1) return std::nullopt;
    event.Text = text.substr(taken, length);
    taken += length + 1;
  }
  return event;
}

}  // namespace

std::vector<HostEvent> ParseHostEvents(const std::string& text)
{
  std::vector<HostEvent> events;
  std::string rest = text;
  std::size_t taken = 0;
  // Stops at the first incomplete event, so a tail cut off in the middle is left out.
  while (std::optional<HostEvent> event = ParseFirst(rest, taken)) {
    events.push_back(std::move(*event));
    rest.erase(0, taken);
  }
  return events;
}

std::int64_t MachineZeroSteadyNs(const std::vector<HostEvent>& events, std::size_t index)
{
  std::int64_t zero = 0;
  for (std::size_t i = 0; i <= index && i < events.size(); ++i) {
    // After a pause the two clocks no longer line up with the start: a resume with At 3,000 and
    // SteadyNs 10,000 puts zero at 7,000. With none of these events up to `index` the result is 0.
    if (events[i].What == "start" || events[i].What == "clock") zero = events[i].SteadyNs;
    // Machine time At went on again at SteadyNs.
    if (events[i].What == "resume") zero = events[i].SteadyNs - events[i].At;
  }
  return zero;
}

std::optional<HostEvent> HostEventReader::TakePending()
{
  std::size_t taken = 0;
  std::optional<HostEvent> event = ParseFirst(pending_, taken);
  if (!event) return std::nullopt;
  pending_.erase(0, taken);
  seen_.push_back(*event);
  return event;
}

std::optional<HostEvent> HostEventReader::Next(std::chrono::milliseconds timeout)
{
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Events already buffered come first, so even a timeout of 0 hands them out, though it does
    // not read the pipe.
    if (std::optional<HostEvent> event = TakePending()) return event;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0 || ended_) return std::nullopt;
    pollfd wait{readEnd_, POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char buffer[4096];
    const ssize_t got = read(readEnd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // 0 means that no write end is open any more; a read error is treated the same. Complete
    // events were all taken before this read, so at most a partial one stays behind.
    if (got <= 0) {
      ended_ = true;  // the program has ended
      return std::nullopt;
    }
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
}

std::optional<HostEvent> HostEventReader::NextOf(const std::string& what, std::chrono::milliseconds timeout)
{
  // One deadline covers all the events skipped, so a steady stream of other kinds cannot stretch
  // the wait.
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    std::optional<HostEvent> event = Next(std::max(left, std::chrono::milliseconds(0)));
    if (!event || event->What == what) return event;
  }
}

std::optional<MachineTime> HostEventReader::NextKeyWait(std::chrono::milliseconds timeout)
{
  const auto until = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    const std::optional<HostEvent> event = Next(std::max(left, std::chrono::milliseconds(0)));
    if (!event) return std::nullopt;
    if (event->What == "key-wait") return event->At;
  }
}

void HostEventReader::ReadFor(std::chrono::milliseconds time)
{
  const auto until = std::chrono::steady_clock::now() + time;
  while (!ended_) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) return;
    // The event is not lost: TakePending has already put it in seen_.
    Next(left);
  }
}

bool HostEventReader::ReadToEnd(std::chrono::milliseconds timeout)
{
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (!ended_) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    // No event and no end means that the time is up.
    if (!Next(std::max(left, std::chrono::milliseconds(0))) && !ended_) return false;
  }
  return true;
}

}  // namespace tolvar::testing
