// The pieces of a replay's lines that the writer and the parser share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "replay/replay.h"

namespace tolvar {

inline constexpr std::string_view kReplayMagic = "tolvar-replay";
inline constexpr std::string_view kSeedFromClock = "clock";
inline constexpr std::string_view kNoTable = "none";

// The header's fingerprint of the artwork whose bytes (the data file's but
// the table) have this CRC-32, zlib's: "crc32:" and 8 lower-case
// hexadecimal digits. Every program that records gives it so.
std::string ArtworkFingerprint(std::uint32_t crc32);

// Two lower-case hexadecimal digits per byte.
std::string TableToHex(const ReplayTable& table);
std::optional<ReplayTable> TableFromHex(std::string_view hex);

}  // namespace tolvar
