/*
 * Carries a session's settings from a machine configuration into a replay header and back. Seed,
 * heap size and start time go both ways; program version, artwork and table are only put into the
 * header.
 */
#include "replay/replay.h"

#include <utility>

#include "tolvar_version.h"

namespace tolvar {

ReplayHeader HeaderForSession(const MachineConfig& config, std::string artwork, const ReplayTable& table)
{
  ReplayHeader header;
  header.ProgramVersion = kTolvarVersion;
  header.Seed = config.Seed;
  header.HeapBytes = config.HeapBytes;
  header.StartTimeOfDayMs = config.StartTimeOfDayMs;
  header.Artwork = std::move(artwork);
  header.Table = table;
  return header;
}

MachineConfig SessionConfig(const ReplayHeader& header)
{
  MachineConfig config;
  config.HeapBytes = header.HeapBytes;
  config.Seed = header.Seed;
  config.StartTimeOfDayMs = header.StartTimeOfDayMs;
  return config;
}

}  // namespace tolvar
