/*
 * Turns the waits of a running game into records, through two hooks that Attach sets on the host.
 * At each wait the look taken at the previous one is first stored in its step, then the player
 * acts, then a moved snake opens a new step, and a fresh look is held back for the next wait. A
 * wait for a key is recorded apart and may be answered with the next typed key.
 */
#include "game/game_watch.h"

namespace tolvar::testing {

namespace {

std::vector<Cell> CellsOf(const SnakeNode* node)
{
  std::vector<Cell> cells;
  for (; node != nullptr; node = node->Next) cells.push_back({node->Row, node->Col});
  return cells;
}

}  // namespace

void GameWatch::Attach(HeadlessHost& host, Machine& machine)
{
  host_ = &host;
  machine_ = &machine;
  // Both hooks hold a pointer to this watch, so it must stay alive and in place until Detach.
  host.OnEveryWait([this](MachineLink& link, WaitReason reason) { OnWait(link, reason); });
  host.OnKeyWait([this](MachineLink& link) { OnKeyWait(link); });
}

void GameWatch::Detach(HeadlessHost& host)
{
  // No further wait will store the look still held, so the last step gets it here.
  KeepLook();
  host.OnEveryWait({});
  host.OnKeyWait({});
}

StepRecord GameWatch::Look(MachineLink& link) const
{
  StepRecord look;
  look.Direction = GameState.Direction;
  look.GameEnded = GameState.GameEnded;
  look.FoodsThisLevel = GameState.FoodsThisLevel;
  look.Level = GameState.Level;
  look.StepDelay = GameState.StepDelay;
  look.Score = GameState.Score;
  look.SnakeLength = GameState.SnakeLength;
  look.KeysWaiting = link.KeystrokesWaiting();
  if (keepScreens_ || (keepEndScreens_ && GameState.GameEnded != 0)) {
    const DisplayFrame frame = link.Display();
    look.Screen.assign(frame.Screen.begin(), frame.Screen.end());
  }
  return look;
}

void GameWatch::KeepLook()
{
  if (!haveLook_ || waitedForAKey_ || steps_.empty()) return;
  haveLook_ = false;
  StepRecord& step = steps_.back();
  // Start and Cells were set at the step's first wait and a look leaves them empty, so they are
  // carried over before the record is replaced.
  look_.Start = step.Start;
  look_.Cells = std::move(step.Cells);
  step = std::move(look_);
}

void GameWatch::OnWait(MachineLink& link, WaitReason reason)
{
  KeepLook();
  if (player_) {
    const int before = link.KeystrokesWaiting();
    // Read before the player runs, so only keys pressed with the game already over are counted.
    const bool ended = GameState.GameEnded != 0;
    player_(link, reason);
    if (ended && link.KeystrokesWaiting() > before) keysAfterEnd_ += link.KeystrokesWaiting() - before;
  }
  if (GameState.Snake == nullptr) return;

  // Each step moves the tail onto another cell or adds a node behind it.
  const SnakeNode* tail = GameState.Snake;
  std::size_t nodes = 0;
  for (const SnakeNode* node = tail; node != nullptr; node = node->Next) ++nodes;
  const bool moved = steps_.empty() || nodes != steps_.back().Cells.size() ||
                     !(Cell{tail->Row, tail->Col} == steps_.back().Cells.front());
  if (moved) {
    // The step about to be added has the index steps_.size(). Its keys go in before Look, which
    // therefore counts them in KeysWaiting.
    const auto keys = pressAfter_.find(steps_.size());
    if (keys != pressAfter_.end()) {
      for (const Keystroke& key : keys->second) link.PressKey(key);
    }
    steps_.push_back(Look(link));
    steps_.back().Start = machine_->Now();
    steps_.back().Cells = CellsOf(tail);
    waitedForAKey_ = false;
  }
  look_ = Look(link);
  haveLook_ = true;
}

void GameWatch::OnKeyWait(MachineLink& link)
{
  // From here KeepLook drops what it is given, until the next step clears the flag.
  waitedForAKey_ = true;
  KeyWaitRecord wait;
  wait.At = machine_->Now();
  wait.StepsSoFar = steps_.size();
  wait.Direction = GameState.Direction;
  wait.BlocksInUse = machine_->Memory.BlocksInUse();
  wait.BytesInUse = machine_->Memory.BytesInUse();
  const DisplayFrame frame = link.Display();
  wait.Screen.assign(frame.Screen.begin(), frame.Screen.end());
  keyWaits_.push_back(std::move(wait));

  // One key at a time: nothing is typed while a delayed key is on its way or the buffer still
  // holds one.
  if (typing_ || typed_.empty() || link.KeystrokesWaiting() != 0) return;
  const TypedKey next = typed_.front();
  typed_.pop_front();
  if (next.AfterMs == 0) {
    link.PressKey(next.Key);
    return;
  }
  typing_ = true;
  host_->At(machine_->Now() + MsToNs(next.AfterMs), [this, key = next.Key](MachineLink& later) {
    later.PressKey(key);
    typing_ = false;
  });
}

}  // namespace tolvar::testing
