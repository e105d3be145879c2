/*
 * A small state machine: the setters only record what is known of focus, sight and the setting,
 * and Update derives the new state and the one change to report. KeyPressed alone moves the state
 * without Update, since a key alters none of those facts.
 */
#include "host/common/focus_pause.h"

namespace tolvar {

FocusPauseChange FocusPause::SetEnabled(bool enabled)
{
  enabled_ = enabled;
  return Update();
}

FocusPauseChange FocusPause::FocusGained()
{
  hadFocus_ = true;
  focused_ = true;
  return Update();
}

FocusPauseChange FocusPause::FocusLost()
{
  focused_ = false;
  return Update();
}

FocusPauseChange FocusPause::SetHidden(bool hidden)
{
  hidden_ = hidden;
  return Update();
}

FocusPauseChange FocusPause::KeyPressed()
{
  if (state_ != State::AwaitingKey) return FocusPauseChange::None;
  state_ = State::Running;
  return FocusPauseChange::Resumed;
}

FocusPauseChange FocusPause::End() { return SetEnabled(false); }

FocusPauseChange FocusPause::Update()
{
  if (!enabled_) {
    if (state_ == State::Running) return FocusPauseChange::None;
    state_ = State::Running;
    return FocusPauseChange::Resumed;
  }
  // Without hadFocus_, a window that has not yet been given the focus would count as away from the
  // start.
  const bool away = hidden_ || (hadFocus_ && !focused_);
  if (away) {
    // Gone again before the key: it still stands still.
    const bool wasRunning = state_ == State::Running;
    state_ = State::Away;
    return wasRunning ? FocusPauseChange::Paused : FocusPauseChange::None;
  }
  // Only a return from Away asks for a key; Running and AwaitingKey stay as they are, so repeated
  // events report nothing.
  if (state_ != State::Away) return FocusPauseChange::None;
  state_ = State::AwaitingKey;
  return FocusPauseChange::Back;
}

}  // namespace tolvar
