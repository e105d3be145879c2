// Watches one game from the outside at every wait of the machine: a record
// of each step of the snake, the moments the program waits for a key, and
// keys to press at chosen steps or to type when the program waits for one.
//
// A step's work takes no machine time (only waits move the clock), so a
// step begins at its first wait and its length is the time to the next
// step's first wait. Every step moves the tail to another cell or adds a
// node behind it, which is how a new step is told from more waits of the
// same one. A wait
// for a key (a pause, the end) belongs to what comes after the step, so the
// record keeps what the step's last wait before any wait for a key saw.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "host/headless/headless_host.h"
#include "machine/keystroke.h"
#include "machine/machine.h"

namespace tolvar::testing {

struct StepRecord {
  MachineTime Start = 0;
  // The rest as the step's last wait saw it (the end of its pacing).
  std::vector<Cell> Cells;  // tail first
  std::uint8_t Direction = 0;
  std::uint8_t GameEnded = 0;
  std::uint8_t FoodsThisLevel = 0;
  std::uint16_t Level = 0;
  std::uint16_t StepDelay = 0;
  std::uint16_t Score = 0;
  std::uint16_t SnakeLength = 0;
  int KeysWaiting = 0;
  std::string Screen;  // only when screens are kept
};

// The program waiting for a key: a pause, the end of the game, a name.
struct KeyWaitRecord {
  MachineTime At = 0;
  std::size_t StepsSoFar = 0;  // step 0, the start, included
  std::uint8_t Direction = 0;
  std::size_t BlocksInUse = 0;
  std::uint32_t BytesInUse = 0;
  std::string Screen;
};

class GameWatch {
 public:
  using Hook = HeadlessHost::WaitHook;

  // Pressed together at the first wait of step `step` (0: the start of the
  // game, during its fade-in), to be taken by the steps that follow.
  void PressAfterStep(std::size_t step, std::vector<Keystroke> keys) { pressAfter_[step] = std::move(keys); }
  // Typed one at a time, each when the program waits for a key with none
  // in the buffer, `afterMs` of machine time after that wait began.
  void TypeAtKeyWait(Keystroke key, std::int64_t afterMs = 0) { typed_.push_back({key, afterMs}); }
  // Runs at every wait before the watch looks, as a player would.
  void AtEveryWait(Hook hook) { player_ = std::move(hook); }
  void KeepScreens() { keepScreens_ = true; }
  // Only once GameEnded is set: the last step's screen, cheaply.
  void KeepScreensOfTheEnd() { keepEndScreens_ = true; }

  void Attach(HeadlessHost& host, Machine& machine);
  void Detach(HeadlessHost& host);

  const std::vector<StepRecord>& Steps() const { return steps_; }
  const std::vector<KeyWaitRecord>& KeyWaits() const { return keyWaits_; }
  bool AllTyped() const { return typed_.empty() && !typing_; }
  // Keys the player pressed while GameEnded was set.
  int KeysPressedAfterTheEnd() const { return keysAfterEnd_; }

 private:
  struct TypedKey {
    Keystroke Key;
    std::int64_t AfterMs;
  };
  void OnWait(MachineLink& link, WaitReason reason);
  void OnKeyWait(MachineLink& link);
  StepRecord Look(MachineLink& link) const;
  // The last wait's look goes into the step's record once that wait is
  // known to have been a wait for time, unless the program has waited for
  // a key since the step's first wait.
  void KeepLook();

  HeadlessHost* host_ = nullptr;
  Machine* machine_ = nullptr;
  std::map<std::size_t, std::vector<Keystroke>> pressAfter_;
  std::deque<TypedKey> typed_;
  bool typing_ = false;  // a typed key is on its way
  Hook player_;
  bool keepScreens_ = false;
  bool keepEndScreens_ = false;
  int keysAfterEnd_ = 0;
  std::vector<StepRecord> steps_;
  StepRecord look_;
  bool haveLook_ = false;
  bool waitedForAKey_ = false;
  std::vector<KeyWaitRecord> keyWaits_;
};

// The head's cell of a record.
inline Cell HeadOf(const StepRecord& step) { return step.Cells.back(); }

}  // namespace tolvar::testing
