// The numbers of the game's rules: the starting snake, scoring, levels and
// the pace of a step.
#pragma once

#include <cstdint>

#include "game/game_state.h"

namespace tolvar {

// The starting snake lies on one row, its head at StartHeadCol facing left
// and its body trailing to the right.
inline constexpr std::uint8_t StartRow = 20;
inline constexpr std::uint8_t StartHeadCol = 27;
inline constexpr std::uint16_t StartLength = 4;
inline constexpr std::uint8_t StartDirection = DirectionLeft;

inline constexpr std::uint16_t PointsPerFood = 10;
inline constexpr std::uint8_t FoodsPerLevel = 15;
inline constexpr std::uint16_t FirstLevel = 1;
// Its last food wins the game.
inline constexpr std::uint16_t LastLevel = 15;

// Food never lies in the bottom row or the rightmost column.
inline constexpr std::uint16_t FoodRows = BoardRows - 1;
inline constexpr std::uint16_t FoodColumns = BoardColumns - 1;

// A step lasts at least TicksPerStep ticks of TickCount, then StepDelay
// milliseconds more; each rise of the level cuts StepDelay.
inline constexpr std::uint16_t TicksPerStep = 5;
inline constexpr std::uint16_t FirstStepDelayMs = 125;
inline constexpr std::uint16_t StepDelayCutPerLevelMs = 7;

// A rise of the level fades these registers only; 0..11 keep what the
// game's first fade-in gave them.
inline constexpr std::uint8_t LevelFadeFirstRegister = 12;
inline constexpr std::uint8_t LastRegister = 255;

// Keys as ReadKeyCode gives them.
inline constexpr std::uint8_t ExtendedKeyCode = 0;
inline constexpr std::uint8_t PauseKeyLower = 'p';
inline constexpr std::uint8_t PauseKeyUpper = 'P';

}  // namespace tolvar
