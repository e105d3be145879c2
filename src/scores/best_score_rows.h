// Where and in which colours the best-score picture's ten rows are drawn:
// the program draws them there, and the artwork leaves room for them.
#pragma once

#include <cstdint>

namespace tolvar {

inline constexpr std::uint16_t BestScoreNameX = 61;
inline constexpr std::uint16_t BestScoreScoreX = 230;
inline constexpr std::uint16_t BestScoreDigits = 5;
inline constexpr std::uint8_t BestScoreInk = 17;
inline constexpr std::uint8_t NewBestScoreInk = 14;
inline constexpr std::uint8_t BestScorePaper = 7;

// Row p, 1..10, from the top.
constexpr std::uint16_t BestScoreRowY(int p) { return static_cast<std::uint16_t>(92 + 9 * p); }

}  // namespace tolvar
