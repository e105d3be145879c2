/*
 * Replays recorded input with two positions in the event list: next_, the first event not
 * delivered, and dueUntil_, where the current wait's events end. WaitEnd compares the wait with
 * the recording and marks its events; HandOver then delivers them and moves next_ up, so each
 * WaitEnd needs its HandOver before the next one. A mismatch during the run stores an error and
 * throws, while CheckEnd, called after the program, stores it and returns false.
 */
#include "replay/replay_playback.h"

#include <string>

#include "machine/console.h"

namespace tolvar {

namespace {

std::string Ns(MachineTime t) { return std::to_string(t) + " ns"; }
std::string Wait(std::uint64_t poll) { return "wait " + std::to_string(poll); }

}  // namespace

// The error is stored before the throw, so Error() and CheckEnd still find it after ProgramEnded
// has unwound the run.
void ReplayPlayback::OutOfStep(int line, const std::string& message)
{
  error_ = ReplayError{line, "out of step: " + message};
  throw ProgramEnded{kReplayFailedExitStatus};
}

MachineTime ReplayPlayback::WaitEnd(std::uint64_t poll, MachineTime now, MachineTime deadline)
{
  // The range starts empty, so a stopped replay or a wait without a recorded line leaves HandOver
  // nothing to deliver.
  dueUntil_ = next_;
  if (stopped_) return deadline;
  const std::vector<ReplayEvent>& events = replay_.Events;
  if (next_ < events.size()) {
    const ReplayEvent& event = events[next_];
    if (event.Poll < poll) OutOfStep(event.Line, Wait(event.Poll) + " passed without the input of this line");
    if (event.Poll == poll) {
      // Both bounds are inclusive: an event exactly at `now` or at the deadline is accepted.
      if (event.At < now) {
        OutOfStep(event.Line, Wait(poll) + " ended at " + Ns(event.At) + ", but here it begins only at " + Ns(now));
      }
      if (event.At > deadline) {
        OutOfStep(event.Line, Wait(poll) + " ended at " + Ns(event.At) + ", but here its deadline is " + Ns(deadline));
      }
      while (dueUntil_ < events.size() && events[dueUntil_].Poll == poll) ++dueUntil_;
      // The writer gives each line of one wait the same end, so the first event's time serves for
      // them all.
      return event.At;
    }
  }
  // Nothing recorded for this wait: it ended at its deadline.
  const ReplayEnd& end = replay_.End;
  // With an end recorded after 12 waits, wait 12 is still accepted and wait 13 is refused.
  if (poll > end.Poll) {
    OutOfStep(end.Line, "the program goes on to " + Wait(poll) + ", past the " + std::to_string(end.Poll) +
                            " waits after which it ended");
  }
  // The program ended then, so no wait of it ended later.
  if (deadline != kForever && deadline > end.At) {
    OutOfStep(end.Line, Wait(poll) + " ends at its deadline " + Ns(deadline) + ", past the end at " + Ns(end.At));
  }
  // Without a deadline only input could end this wait. The error names the end line when no events
  // are left, otherwise the next event, which belongs to a later wait.
  if (deadline == kForever) {
    const std::string waiting = Wait(poll) + " waits for input at " + Ns(now) + ", and the replay has none for it";
    if (next_ == events.size()) OutOfStep(end.Line, waiting);
    OutOfStep(events[next_].Line, waiting + " (this line is for " + Wait(events[next_].Poll) + ")");
  }
  return deadline;
}

void ReplayPlayback::HandOver(MachineLink& machine)
{
  if (stopped_) return;
  // This leaves next_ equal to dueUntil_, so a second call for the same wait delivers nothing.
  for (; next_ < dueUntil_; ++next_) {
    const ReplayEvent& event = replay_.Events[next_];
    switch (event.What) {
      case ReplayEvent::Kind::Key: machine.PressKey(event.Key); break;
      case ReplayEvent::Kind::Quit: machine.RequestQuit(); break;
      // A wake brings no input; its whole effect was the earlier end that WaitEnd returned.
      case ReplayEvent::Kind::Wake: break;
    }
  }
}

bool ReplayPlayback::CheckEnd(std::uint64_t polls, MachineTime at, int status, const std::optional<ReplayTable>& table)
{
  // An error from the run is kept and fails the check, while a stopped replay without an error
  // passes.
  if (stopped_ || error_) return !error_;
  const ReplayEnd& end = replay_.End;
  if (next_ < replay_.Events.size()) {
    const ReplayEvent& event = replay_.Events[next_];
    error_ = ReplayError{event.Line, "out of step: the program ended after " + std::to_string(polls) +
                                         " waits, before " + Wait(event.Poll) + " of this line"};
    return false;
  }
  if (polls != end.Poll || at != end.At || status != end.Status) {
    error_ = ReplayError{end.Line, "out of step: the program ended after " + std::to_string(polls) + " waits at " +
                                       Ns(at) + " with status " + std::to_string(status) + ", the recorded one after " +
                                       std::to_string(end.Poll) + " at " + Ns(end.At) + " with status " +
                                       std::to_string(end.Status)};
    return false;
  }
  // A replay ends with the table it recorded, or it is out of step: one
  // without one (none, which the parser refuses) never passes.
  if (!end.Table || table != end.Table) {
    // A missing `table` ends up here too, since an empty optional never equals a recorded table.
    error_ =
        ReplayError{end.Line, "out of step: the best-score table left in the data file differs from the recorded one"};
    return false;
  }
  return true;
}

}  // namespace tolvar
