// A machine with the game's resident data from a real data file in a
// temporary folder: the Sheet, the game screen on the display with level
// 1's background, and an empty GameState. Snakes are laid out cell by cell.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datafile/records.h"
#include "game/game_state.h"
#include "support/machine_fixture.h"

namespace tolvar::testing {

// The 16 pixels of a cell, row by row.
using CellPixels = std::array<std::uint8_t, 16>;

class GameTest : public MachineTest {
 protected:
  GameTest();
  ~GameTest() override;

  // A new list, tail first, of heap nodes.
  void LaySnake(const std::vector<Cell>& tailToHead);
  // The nodes moved onto `tailToHead` as a step moves them, with the
  // tail's cell before the move in OldTail.
  void MoveSnakeTo(const std::vector<Cell>& tailToHead);
  // The cells of the list, tail first.
  std::vector<Cell> SnakeCells() const;
  SnakeNode* Head() const;

  CellPixels ScreenCell(Cell cell) const;
  // The cell's background on the Sheet.
  CellPixels Background(Cell cell) const;
  // A sprite drawn over `under`: its nonzero pixels, `under` elsewhere.
  static CellPixels Over(const std::uint8_t* sprite, const CellPixels& under);
  CellPixels HeadOnBackground(Cell cell, std::uint8_t direction) const;
  CellPixels BodyOnBackground(Cell cell) const;

  std::string Screen() const;
  std::uint8_t Pixel(int x, int y) const;
  // Screen pixels that differ between two screens, as (x, y) pairs.
  static std::vector<std::pair<int, int>> Differences(const std::string& a, const std::string& b);

  const std::string& File() const { return file_; }

  Picture sheet_{};
  Picture gameScreen_{};

 private:
  std::string file_;
};

}  // namespace tolvar::testing
