// The game in a web page: the program on the web host, with TOLVAR.DAT in
// the page's file system (/tolvar, kept in the browser's IndexedDB by the
// page). Every session is recorded, and the page keeps its replay; when
// the program ends, the page says so and the program starts again at the
// player's word. A replay the player chooses on the page ends the session
// (as the page's going away does) and is watched instead, on a copy of the
// data file, after which the page plays again.
#include <cstdint>
#include <memory>
#include <string>

#include "frame/program.h"
#include "host/web/page_bridge.h"
#include "host/web/web_host.h"
#include "machine/machine.h"
#include "page_sessions.h"

namespace {

using namespace tolvar;

constexpr const char* kDataFolder = "/tolvar";

// A session of the page's own: recorded, on the data file the page keeps.
int PlaySession(WebHost& host)
{
  MachineConfig config;
  config.StartTimeOfDayMs = static_cast<std::uint32_t>(tolvar_page_time_of_day_ms());
  config.CurrentDirectory = kDataFolder;
  if (const double seed = tolvar_page_seed(); seed >= 0) config.Seed = static_cast<std::uint64_t>(seed);
  PageRecording recording;
  const bool recorded = recording.Start(config);
  Machine machine(host, config);
  if (recorded) recording.Attach(machine);
  const int status = machine.Run(TolvarProgram);
  if (recorded) recording.Finish(machine, status);
  return status;
}

void Watch(WebHost& host, ChosenReplay& chosen)
{
  host.PlayBack(chosen.Playback());
  Machine machine(host, chosen.Config());
  const int status = machine.Run(TolvarProgram);
  std::string message;
  const bool inStep = chosen.Finish(machine, status, message);
  host.AwaitReplayClosed(inStep, message);
}

}  // namespace

int main()
{
  // Chosen while another run was on; watched in the next.
  std::unique_ptr<ChosenReplay> next;
  for (;;) {
    WebHost host;
    host.OnReplayChosen([&next] {
      auto chosen = std::make_unique<ChosenReplay>();
      if (!chosen->Take(kDataFolder)) return false;
      next = std::move(chosen);
      return true;
    });
    if (next) {
      const std::unique_ptr<ChosenReplay> watching = std::move(next);
      Watch(host, *watching);
      continue;
    }
    const int status = PlaySession(host);
    if (!host.ReplayTaken()) host.AwaitRestart(status);
  }
}
