// What starting a program is alike on every system: the argument literal
// split at its spaces, and a program run to its end.
#include "replay/words.h"
#include "support/run_program.h"

namespace tolvar::testing {

ArgumentList::ArgumentList(const char* words)
{
  for (const std::string_view word : Words(words, " ")) each_.emplace_back(word);
}

bool ChildProcess::Running() { return !WaitForEnd(std::chrono::milliseconds(0)); }

ChildEnd RunProgram(const ChildSetup& setup, std::chrono::milliseconds limit)
{
  ChildProcess program(setup);
  return program.Wait(limit);
}

}  // namespace tolvar::testing
