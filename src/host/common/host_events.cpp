/*
 * Formats each event as text and writes it at once to a descriptor taken from the environment.
 * Events of one or two numbers go through WriteLine, the others build their own text, and all end
 * in Write. They share fd_: while it is negative events are dropped, and a failed write makes it
 * so for good.
 */
#include "host/common/host_events.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "files/native_files.h"

namespace tolvar {

namespace {

long long SteadyNs(std::chrono::steady_clock::time_point t)
{
  return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

}  // namespace

HostEvents HostEvents::FromEnvironment()
{
  HostEvents events;
  // A file name that is set and not empty settles the choice: the descriptor variable is then not
  // read, whatever the opening gives.
  if (const char* file = std::getenv(kEventFileVariable); file != nullptr && *file != '\0') {
    events.fd_ = OpenFileFor(PathFromUtf8(file), FileAccess::Appending);
    return events;
  }
  const char* text = std::getenv(kEventFdVariable);
  if (text == nullptr) return events;
  const std::string_view value = text;
  int fd = -1;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), fd);
  // The whole value must be a number of 0 or more: "3x", "-1" and an empty value all leave the
  // channel closed.
  if (error != std::errc{} || end != value.data() + value.size() || fd < 0) return events;
  events.fd_ = fd;
  return events;
}

void HostEvents::Started(std::chrono::steady_clock::time_point machineTimeZero)
{
  WriteLine("start", SteadyNs(machineTimeZero));
}

void HostEvents::ClockMoved(std::chrono::steady_clock::time_point machineTimeZero)
{
  WriteLine("clock", SteadyNs(machineTimeZero));
}

void HostEvents::KeyWait(MachineTime now) { WriteLine("key-wait", now); }

void HostEvents::Presented(MachineTime frame, std::chrono::steady_clock::time_point shown)
{
  WriteLine("present", frame, SteadyNs(shown));
}

void HostEvents::Paused(MachineTime now, std::chrono::steady_clock::time_point at)
{
  WriteLine("pause", now, SteadyNs(at));
}

void HostEvents::FocusBack(MachineTime now, std::chrono::steady_clock::time_point at)
{
  WriteLine("focus-back", now, SteadyNs(at));
}

void HostEvents::Resumed(MachineTime now, std::chrono::steady_clock::time_point at)
{
  WriteLine("resume", now, SteadyNs(at));
}

void HostEvents::ReplayViewed(MachineTime now, int speed, bool skipIdle, std::string_view phase)
{
  if (fd_ < 0) return;
  Write("replay " + std::to_string(now) + " " + std::to_string(speed) + (skipIdle ? " skip " : " no-skip ") +
        std::string(phase) + "\n");
}

void HostEvents::MessageBox(std::string_view text)
{
  if (fd_ < 0) return;
  // The size counts bytes, not characters, so a reader can take a text that has line ends of its
  // own.
  Write("message-box " + std::to_string(text.size()) + "\n" + std::string(text) + "\n");
}

void HostEvents::WriteLine(std::string_view event, long long first, std::optional<long long> second)
{
  if (fd_ < 0) return;
  std::string text(event);
  text += ' ';
  text += std::to_string(first);
  if (second) {
    text += ' ';
    text += std::to_string(*second);
  }
  text += '\n';
  Write(text);
}

void HostEvents::Write(std::string_view text)
{
  std::size_t done = 0;
  while (done < text.size()) {
    // A write may take only part of the text, so the loop goes on from what is done. An
    // interrupted one is tried again; a result of 0 counts as failure, or the loop might never
    // end.
    const std::ptrdiff_t put = WriteFileSome(fd_, text.data() + done, text.size() - done);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      fd_ = -1;
      return;
    }
    done += static_cast<std::size_t>(put);
  }
}

}  // namespace tolvar
