#include "support/window_run.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

#include "support/report.h"
#include "support/xvfb_launch.h"

namespace tolvar::bench {

OwnDisplay::OwnDisplay()
{
  const testing::XvfbProcess xvfb = testing::LaunchXvfb(1920, 1200);
  if (xvfb.Display.empty()) Fail(xvfb.Error);
  pid_ = xvfb.Pid;
  name_ = xvfb.Display;
  setenv("DISPLAY", name_.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
}

OwnDisplay::~OwnDisplay() { testing::StopXvfb(pid_); }

EventPipe::EventPipe()
{
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) Fail("pipe failed");
  readEnd_ = fds[0];
  writeEnd_ = fds[1];
}

EventPipe::~EventPipe()
{
  CloseWriteEnd();
  if (readEnd_ >= 0) close(readEnd_);
}

void EventPipe::CloseWriteEnd()
{
  if (writeEnd_ >= 0) close(writeEnd_);
  writeEnd_ = -1;
}

std::optional<HostEvent> EventPipe::Next(std::int64_t timeoutMs)
{
  const std::int64_t until = SteadyNs() + timeoutMs * 1'000'000;
  for (;;) {
    if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
      std::istringstream line(pending_.substr(0, end));
      pending_.erase(0, end + 1);
      HostEvent event;
      line >> event.What >> event.First >> event.Second;
      event.SeenNs = SteadyNs();
      seen_.push_back(event);
      return event;
    }
    const std::int64_t leftMs = (until - SteadyNs()) / 1'000'000;
    if (leftMs < 0) return std::nullopt;
    pollfd wait{readEnd_, POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(leftMs));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char buffer[4096];
    const ssize_t got = read(readEnd_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return std::nullopt;
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
}

bool EventPipe::UntilKeyWait(std::int64_t timeoutMs)
{
  const std::int64_t until = SteadyNs() + timeoutMs * 1'000'000;
  for (;;) {
    const std::optional<HostEvent> event = Next(std::max<std::int64_t>(0, (until - SteadyNs()) / 1'000'000));
    if (!event) return false;
    if (event->What == "key-wait") return true;
  }
}

void EventPipe::Drain(std::int64_t forMs)
{
  const std::int64_t until = SteadyNs() + forMs * 1'000'000;
  while (SteadyNs() < until) Next(std::max<std::int64_t>(0, (until - SteadyNs()) / 1'000'000));
}

TolvarRun StartTolvar(const std::filesystem::path& program, const std::filesystem::path& folder,
                      const std::string& renderer, const std::filesystem::path& errors,
                      const std::vector<std::pair<std::string, std::string>>& environment)
{
  TolvarRun run;
  run.Events = std::make_unique<EventPipe>();
  // The child starts in the folder: a relative path would not be found.
  ProcessSetup setup{.Arguments = {std::filesystem::absolute(program).string()},
                     .Folder = folder,
                     .Environment = {{"SDL_RENDER_DRIVER", renderer},
                                     {"TOLVAR_NO_MESSAGE_BOX", "1"},
                                     {"TOLVAR_SEED", "1"},
                                     {"TOLVAR_EVENT_FD", std::to_string(run.Events->WriteEnd())}},
                     .Errors = errors,
                     .Inherited = {run.Events->WriteEnd()}};
  setup.Environment.insert(setup.Environment.end(), environment.begin(), environment.end());
  run.Program = std::make_unique<Process>(setup);
  run.Events->CloseWriteEnd();
  return run;
}

void PressKeys(const std::vector<std::string>& keysyms)
{
  std::vector<std::string> arguments = {"xdotool",     "search", "--sync", "--name",  "^Tolvar$",
                                        "windowfocus", "--sync", "key",    "--delay", "30"};
  arguments.insert(arguments.end(), keysyms.begin(), keysyms.end());
  Process xdotool({.Arguments = arguments});
  if (xdotool.Wait(30'000).Status != 0) Fail("xdotool could not press keys");
}

std::int64_t MachineZeroBefore(const std::vector<HostEvent>& events, std::size_t index)
{
  std::int64_t zero = 0;
  for (std::size_t i = 0; i <= index && i < events.size(); ++i) {
    if (events[i].What == "start" || events[i].What == "clock") zero = events[i].First;
    // Machine time T went on again at steady time MONO.
    if (events[i].What == "resume") zero = events[i].Second - events[i].First;
  }
  return zero;
}

}  // namespace tolvar::bench
