// The numbers of the game's rules: the starting snake, scoring, levels and
// the pace of a step.
#pragma once

#include <cstdint>

#include "game/game_state.h"

namespace tolvar {

// The starting snake lies on one row, its head at kStartHeadCol facing left
// and its body trailing to the right.
inline constexpr std::uint8_t kStartRow = 20;
inline constexpr std::uint8_t kStartHeadCol = 27;
inline constexpr std::uint16_t kStartLength = 4;
inline constexpr std::uint8_t kStartDirection = kDirectionLeft;

inline constexpr std::uint16_t kPointsPerFood = 10;
inline constexpr std::uint8_t kFoodsPerLevel = 15;
inline constexpr std::uint16_t kFirstLevel = 1;
// Its last food wins the game.
inline constexpr std::uint16_t kLastLevel = 15;

// Food never lies in the bottom row or the rightmost column.
inline constexpr std::uint16_t kFoodRows = BoardRows - 1;
inline constexpr std::uint16_t kFoodColumns = BoardColumns - 1;

// A step lasts at least kTicksPerStep ticks of TickCount, then StepDelay
// milliseconds more; each rise of the level cuts StepDelay.
inline constexpr std::uint16_t kTicksPerStep = 5;
inline constexpr std::uint16_t kFirstStepDelayMs = 125;
inline constexpr std::uint16_t kStepDelayCutPerLevelMs = 7;

// A rise of the level fades these registers only; 0..11 keep what the
// game's first fade-in gave them.
inline constexpr std::uint8_t kLevelFadeFirstRegister = 12;

// Keys as ReadKeyCode gives them.
inline constexpr std::uint8_t kExtendedKeyCode = 0;
inline constexpr std::uint8_t kPauseKeyLower = 'p';
inline constexpr std::uint8_t kPauseKeyUpper = 'P';

}  // namespace tolvar
