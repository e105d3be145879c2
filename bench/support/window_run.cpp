/*
 * Gives a benchmark its own X display, starts the program there with an event channel, and sends
 * it keys. Constructing the display changes this process's environment, so it must come before
 * StartTolvar and PressKeys, and the display must outlive both.
 */
#include "support/window_run.h"

#include <stdlib.h>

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
  // A Wayland session left in the environment could draw the window on the desktop instead of in
  // Xvfb.
  unsetenv("WAYLAND_DISPLAY");
}

OwnDisplay::~OwnDisplay() { testing::StopXvfb(pid_); }

TolvarRun StartTolvar(const std::filesystem::path& program, const std::filesystem::path& folder,
                      const std::string& renderer, const std::filesystem::path& errors,
                      const std::vector<std::pair<std::string, std::string>>& environment,
                      const std::vector<std::string>& arguments)
{
  TolvarRun run;
  run.Events = std::make_unique<testing::HostEventReader>();
  // The child starts in the folder: a relative path would not be found.
  ChildSetup setup{.Arguments = {std::filesystem::absolute(program).string()},
                   .Folder = folder,
                   .Environment = {{"TOLVAR_NO_MESSAGE_BOX", "1"},
                                   {"TOLVAR_SEED", "1"},
                                   {"TOLVAR_EVENT_FD", std::to_string(run.Events->WriteEnd())}},
                   .Errors = errors,
                   .Inherited = {run.Events->WriteEnd()}};
  // A driver set earlier in this process would otherwise reach the child and override its own
  // choice.
  if (renderer.empty()) {
    setup.Unset.push_back("SDL_RENDER_DRIVER");
  } else {
    setup.Environment.emplace_back("SDL_RENDER_DRIVER", renderer);
  }
  setup.Environment.insert(setup.Environment.end(), environment.begin(), environment.end());
  setup.Arguments.insert(setup.Arguments.end(), arguments.begin(), arguments.end());
  run.Program = std::make_unique<Process>(setup);
  // Only after the child has inherited it: while this process holds a write end, the reader sees
  // no end of file when the child exits.
  run.Events->CloseWriteEnd();
  return run;
}

void PressKeys(const std::vector<std::string>& keysyms)
{
  // One chained command: search waits for the window, windowfocus acts on what it found, and key
  // takes the remaining arguments, so {"s"} ends it as "key --delay 30 s".
  std::vector<std::string> arguments = {"xdotool",     "search", "--sync", "--name",  "^Tolvar$",
                                        "windowfocus", "--sync", "key",    "--delay", "30"};
  arguments.insert(arguments.end(), keysyms.begin(), keysyms.end());
  Process xdotool({.Arguments = arguments});
  if (xdotool.Wait(std::chrono::seconds(30)).Status != 0) Fail("xdotool could not press keys");
}

}  // namespace tolvar::bench
