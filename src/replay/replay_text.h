// The pieces of a replay's lines that the writer and the parser share.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "replay/replay.h"

namespace tolvar {

inline constexpr std::string_view kReplayMagic = "tolvar-replay";
inline constexpr std::string_view kSeedFromClock = "clock";
inline constexpr std::string_view kNoTable = "none";

// Two lower-case hexadecimal digits per byte.
std::string TableToHex(const ReplayTable& table);
std::optional<ReplayTable> TableFromHex(std::string_view hex);

}  // namespace tolvar
