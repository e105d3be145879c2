// The autopilot: a player for the headless runner that steers the snake
// with arrow keys and wins.
//
// Its route is a cycle through every cell of the board: row 1 to the
// right, rows 2 to 40 back and forth over columns 2 to 55, and column 1
// back up. The starting snake lies on it in order. A move may cut ahead
// along the cycle but never past the tail, so the snake's cells always lie,
// tail to head, in cycle order behind the head, and the cell after the head
// on the cycle is always free or the tail's: the snake cannot trap itself.
//
// It looks at the game at every wait of the machine and presses one arrow
// when the keyboard buffer is empty and the heading it wants for the next
// step is not the one that step would use. It never presses a key while no
// game runs, so none of its keys is left for the end of a game, and never
// at a wait for a key: during a game that is a pause, which is not its own
// to end (and which would drop every arrow it pressed).
//
// Its route is worked out once for each situation of the game (a step, a
// food placed), not at each of the many waits of a step, and without a
// look at every node: the snake lies in cycle order behind the head, which
// is checked once when a game begins and then kept by each step it sees
// onto a cell ahead of the head and short of the tail. Every cell in that
// stretch is free. Where the order cannot be vouched for (a key of someone
// else's turned the snake), it looks at every node again. The player's
// cost stays far below the game's.
#pragma once

#include <cstdint>

#include "game/game_state.h"
#include "machine/host.h"

namespace tolvar {

struct AutopilotLog {
  int GamesStarted = 0;
  int GamesWon = 0;
  int GamesLost = 0;
  std::int64_t KeysPressed = 0;
};

class Autopilot {
 public:
  // Looks at the game and presses at most one arrow.
  void OnWait(MachineLink& link, WaitReason reason);
  const AutopilotLog& Log() const { return log_; }

 private:
  // What tells one situation of a game from the next: every step moves the
  // tail to another cell or adds a node in front of it, and the food is
  // placed anew after each meal.
  struct Situation {
    const SnakeNode* Tail = nullptr;
    std::uint8_t TailRow = 0;
    std::uint8_t TailCol = 0;
    std::uint16_t Length = 0;
    std::uint8_t FoodRow = 0;
    std::uint8_t FoodCol = 0;
    friend bool operator==(const Situation&, const Situation&) = default;
  };
  void FollowGameEnds();
  // A game begins: where its head is, and whether its snake lies in order.
  void StartFollowing();
  // The heading for a new situation.
  std::uint8_t Choose();

  bool running_ = false;
  Situation seen_;
  std::uint8_t heading_ = 0;  // chosen for seen_
  // The game's head node, which stays the same for a whole game (growth
  // adds nodes at the tail), and its place on the cycle at the last look.
  const SnakeNode* head_ = nullptr;
  int headPosition_ = 0;
  int headRow_ = 0;
  int headCol_ = 0;
  int headToTail_ = 0;
  bool inCycleOrder_ = false;
  // The food as the game began: left from the game before, maybe on the
  // new snake, until the first is placed.
  std::uint8_t startFoodRow_ = 0;
  std::uint8_t startFoodCol_ = 0;
  AutopilotLog log_;
};

// The heading code (1 up .. 4 left) the autopilot chooses for the next
// step of the game in GameState, or 0 when it leaves the heading alone.
std::uint8_t AutopilotHeading();

// Position of a cell on the autopilot's cycle, 0 .. 2199.
int CyclePosition(std::uint8_t row, std::uint8_t col);

}  // namespace tolvar
