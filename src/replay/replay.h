// A replay: what a session needs to be played again exactly. The machine
// plays out the same way from the same configuration and data-file table
// when each input reaches it at the end of the same wait (counted by
// MachineLink::Polls) at the same machine time, so that is what a replay
// holds. Its text form is in docs/replays.md (replay_parser.h reads it,
// replay_writer.h writes it).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "machine/keystroke.h"
#include "machine/machine.h"
#include "machine/machine_time.h"

namespace tolvar {

inline constexpr int kReplayFormatVersion = 1;
// The best-score table's bytes, as the data file holds them.
inline constexpr std::size_t kReplayTableBytes = 280;
using ReplayTable = std::array<std::uint8_t, kReplayTableBytes>;
// The status of a program run stopped because its replay is bad.
inline constexpr int kReplayFailedExitStatus = 2;

struct ReplayHeader {
  std::string ProgramVersion;
  std::optional<std::uint64_t> Seed;  // none: seeded from the time of day
  std::uint32_t HeapBytes = kDefaultHeapBytes;
  std::uint32_t StartTimeOfDayMs = 0;
  // A fingerprint of the data file's bytes other than the table.
  std::string Artwork;
  ReplayTable Table{};
};

// How one wait ended, when it did not simply end at its deadline: with a
// keystroke or the quit request (one line each, in the order handed over),
// or woken early with nothing.
struct ReplayEvent {
  enum class Kind : std::uint8_t { Key, Quit, Wake };
  Kind What = Kind::Key;
  std::uint64_t Poll = 0;
  MachineTime At = 0;
  Keystroke Key;
  int Line = 0;
};

// How the program ended: after `Poll` waits, at `At`, with its exit status
// and the table its data file held then (none when it could not be read).
struct ReplayEnd {
  std::uint64_t Poll = 0;
  MachineTime At = 0;
  int Status = 0;
  std::optional<ReplayTable> Table;
  int Line = 0;
};

struct Replay {
  ReplayHeader Header;
  std::vector<ReplayEvent> Events;  // in order
  ReplayEnd End;
};

struct ReplayError {
  int Line = 0;
  std::string Message;
};

// The header for a session of a machine with `config`.
ReplayHeader HeaderForSession(const MachineConfig& config, std::string artwork, const ReplayTable& table);
// The machine configuration the replay's session ran with (its current
// directory left as it is by default).
MachineConfig SessionConfig(const ReplayHeader& header);

}  // namespace tolvar
