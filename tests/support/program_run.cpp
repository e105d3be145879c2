/*
 * Parses the script, builds a host and a machine for the folder, and runs the program between the
 * two optional hooks; a bad script throws before anything is built.
 */
#include "support/program_run.h"

#include <stdexcept>

#include "frame/program.h"

namespace tolvar::testing {

ProgramRun RunProgramIn(const std::filesystem::path& folder, std::string_view scriptText, RunSetup setup)
{
  Script script;
  std::string error;
  if (!ParseScript(scriptText, script, error)) throw std::invalid_argument("bad test script: " + error);
  // These two settings override whatever the caller put in the setup.
  setup.Options.EchoConsole = false;
  setup.Config.CurrentDirectory = folder;
  HeadlessHost host(std::move(script), setup.Options);
  Machine machine(host, setup.Config);
  if (setup.Prepare) setup.Prepare(host, machine);
  ProgramRun run;
  run.Status = machine.Run(TolvarProgram);
  run.Console = host.ConsoleText();
  if (setup.Inspect) setup.Inspect(machine);
  return run;
}

}  // namespace tolvar::testing
