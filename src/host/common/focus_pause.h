// The focus pause of the hosts on the real clock (the window, the page):
// while the window or the page has lost the keyboard focus (after it once
// had it), or is out of sight (minimised, a hidden tab), the game stands
// still, dimmed. When both have come back, it stays so until the player
// presses a key, and that key is the host's, not the game's: nobody loses
// a snake in the moment after switching back. Turned off (--no-focus-pause,
// the page's setting), the game goes on throughout.
//
// Each call says what changed, and the host does the rest: the clock
// stops at Paused and goes on at Resumed; the picture is dimmed from
// Paused to Resumed, with kGoOnLine over it.
#pragma once

namespace tolvar {

enum class FocusPauseChange {
  None,
  Paused,   // the game stands still from now on
  Back,     // the focus came back: the next key goes on
  Resumed,  // the game goes on
};

class FocusPause {
 public:
  explicit FocusPause(bool enabled = true) : enabled_(enabled) {}

  FocusPauseChange SetEnabled(bool enabled);
  FocusPauseChange FocusGained();
  FocusPauseChange FocusLost();
  // Out of sight (minimised, a hidden tab), or back in sight.
  FocusPauseChange SetHidden(bool hidden);
  // A key was pressed. While the game stands still it is the host's (the
  // caller keeps it from the game): after the focus came back it goes on.
  FocusPauseChange KeyPressed();
  // The program leaves: the game stands still no more, and never again.
  FocusPauseChange End();

  bool Enabled() const { return enabled_; }
  bool StandsStill() const { return state_ != State::Running; }
  bool AwaitsKey() const { return state_ == State::AwaitingKey; }

 private:
  enum class State { Running, Away, AwaitingKey };
  FocusPauseChange Update();

  bool enabled_;
  bool hadFocus_ = false;
  bool focused_ = false;
  bool hidden_ = false;
  State state_ = State::Running;
};

}  // namespace tolvar
