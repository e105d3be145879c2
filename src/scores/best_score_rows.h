// Where and in which colours the best-score picture's ten rows are drawn:
// the program draws them there, and the artwork leaves room for them.
#pragma once

#include <cstdint>

namespace tolvar {

inline constexpr std::uint16_t kBestScoreNameX = 61;
inline constexpr std::uint16_t kBestScoreScoreX = 230;
inline constexpr std::uint16_t kBestScoreDigits = 5;
inline constexpr std::uint8_t kBestScoreInk = 17;
inline constexpr std::uint8_t kNewBestScoreInk = 14;
inline constexpr std::uint8_t kBestScorePaper = 7;

// Row p, 1..10, from the top.
constexpr std::uint16_t BestScoreRowY(int p) { return static_cast<std::uint16_t>(92 + 9 * p); }

}  // namespace tolvar
