// The replay parser on arbitrary text: it refuses with a reason (and the
// line, 0 for the file as a whole), or gives a replay whose waits and times
// go forward, one moment for each wait, the end after the last input.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "replay/replay_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  using namespace tolvar;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Replay replay;
  ReplayError error;
  if (!ParseReplay(text, replay, error)) {
    if (error.Message.empty() || error.Line < 0) __builtin_trap();
    return 0;
  }
  std::uint64_t lastPoll = 0;
  MachineTime lastAt = 0;
  for (const ReplayEvent& event : replay.Events) {
    if (event.Poll == 0 || event.Poll < lastPoll || event.At < lastAt) __builtin_trap();
    if (event.Poll == lastPoll && event.At != lastAt) __builtin_trap();
    lastPoll = event.Poll;
    lastAt = event.At;
  }
  if (replay.End.Poll < lastPoll || replay.End.At < lastAt) __builtin_trap();
  return 0;
}
