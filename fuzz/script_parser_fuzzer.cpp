// The runner's script parser on arbitrary text: it refuses with a line
// number and a reason, or gives actions in time order, every time within
// the longest run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  using namespace tolvar;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Script script;
  std::string error;
  if (!ParseScript(text, script, error)) {
    // "LINE: reason"
    const std::size_t colon = error.find(": ");
    if (colon == 0 || colon == std::string::npos || error.size() == colon + 2) __builtin_trap();
    for (std::size_t i = 0; i < colon; ++i) {
      if (error[i] < '0' || error[i] > '9') __builtin_trap();
    }
    return 0;
  }
  constexpr MachineTime kLongest = MsToNs(kLongestRunMs);
  MachineTime last = 0;
  for (const ScriptAction& action : script.Actions) {
    if (action.At < last || action.At > kLongest || action.Line < 1) __builtin_trap();
    if (action.What == ScriptAction::Kind::Keys && action.Keys.empty()) __builtin_trap();
    last = action.What == ScriptAction::Kind::Await ? 0 : action.At;
  }
  if (script.End < last || script.End > kLongest) __builtin_trap();
  return 0;
}
