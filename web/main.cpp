// The game in a web page: the program on the web host, with TOLVAR.DAT in
// the page's file system (/tolvar, kept in the browser's IndexedDB by the
// page). When the program ends, the page says so and the program starts
// again at the player's word.
#include <cstdint>

#include "frame/program.h"
#include "host/web/page_bridge.h"
#include "host/web/web_host.h"
#include "machine/machine.h"

namespace {
constexpr const char* kDataFolder = "/tolvar";
}  // namespace

int main()
{
  using namespace tolvar;
  for (;;) {
    WebHost host;
    MachineConfig config;
    config.StartTimeOfDayMs = static_cast<std::uint32_t>(tolvar_page_time_of_day_ms());
    config.CurrentDirectory = kDataFolder;
    if (const double seed = tolvar_page_seed(); seed >= 0) config.Seed = static_cast<std::uint64_t>(seed);
    Machine machine(host, config);
    const int status = machine.Run(TolvarProgram);
    host.AwaitRestart(status);
  }
}
