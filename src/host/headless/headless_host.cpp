#include "host/headless/headless_host.h"

#include <algorithm>
#include <cstdio>

#include "files/native_files.h"
#include "files/whole_file.h"
#include "host/common/display_image.h"
#include "imaging/png_file.h"
#include "machine/console.h"

namespace tolvar {

HeadlessHost::HeadlessHost(Script script, HeadlessOptions options) : script_(std::move(script)), options_(options)
{
  FindEarliest();
}

void HeadlessHost::FindEarliest()
{
  hooksEarliest_ = hooks_.empty() ? kForever : hooks_.front().At;
  awaitNext_ = false;
  earliest_ = hooksEarliest_;
  if (nextAction_ < script_.Actions.size()) {
    const ScriptAction& action = script_.Actions[nextAction_];
    awaitNext_ = action.What == ScriptAction::Kind::Await;
    earliest_ = std::min(earliest_, DueTime(action));
  } else {
    earliest_ = std::min(earliest_, SegmentEnd());
  }
}

MachineTime HeadlessHost::EarliestFor(WaitReason reason)
{
  // An await that is due waits for the program to wait for a key, and
  // holds back the actions after it.
  if (reason == WaitReason::Time && awaitNext_ && earliest_ <= Now()) return hooksEarliest_;
  return earliest_;
}

MachineTime HeadlessHost::InSegment(MachineTime at) const
{
  // The await may have been met late in a long run: past the end of time
  // is never.
  if (at > kForever - segmentStart_) return kForever;
  return segmentStart_ + at;
}

MachineTime HeadlessHost::Now() { return options_.RealTime ? realClock_.Now() : virtualNow_; }

void HeadlessHost::At(MachineTime at, Hook hook)
{
  hooks_.push_back({at, std::move(hook)});
  std::stable_sort(hooks_.begin(), hooks_.end(), [](const TimedHook& a, const TimedHook& b) { return a.At < b.At; });
  FindEarliest();
}

bool HeadlessHost::ScriptDone()
{
  return nextAction_ == script_.Actions.size() && hooks_.empty() && Now() >= SegmentEnd();
}

MachineTime HeadlessHost::NextEvent()
{
  MachineTime next = kForever;
  if (nextAction_ < script_.Actions.size()) {
    const ScriptAction& action = script_.Actions[nextAction_];
    const MachineTime due = DueTime(action);
    // An await whose time has come waits for the program, not for time.
    if (action.What != ScriptAction::Kind::Await || due > Now()) next = due;
  }
  if (!hooks_.empty()) next = std::min(next, hooks_.front().At);
  const bool scriptOver = nextAction_ == script_.Actions.size();
  const MachineTime end = SegmentEnd();
  if (next == kForever && scriptOver && Now() < end) next = end;
  return next;
}

bool HeadlessHost::RunDue(MachineLink& machine, WaitReason reason)
{
  const MachineTime now = Now();
  bool acted = false;
  while (nextAction_ < script_.Actions.size() && DueTime(script_.Actions[nextAction_]) <= now) {
    const ScriptAction& action = script_.Actions[nextAction_];
    if (action.What == ScriptAction::Kind::Await) {
      if (reason != WaitReason::Key || machine.KeystrokesWaiting() != 0) break;
      segmentStart_ = now;
      ++nextAction_;
      acted = true;
      continue;
    }
    ++nextAction_;
    Perform(action, machine);
    acted = true;
  }
  while (!hooks_.empty() && hooks_.front().At <= now) {
    const Hook hook = std::move(hooks_.front().Run);
    hooks_.erase(hooks_.begin());
    hook(machine);
    acted = true;
  }
  FindEarliest();
  return acted;
}

void HeadlessHost::AdvanceTo(MachineTime t)
{
  if (t > options_.TimeLimit) StopAtTimeLimit();
  if (options_.RealTime) {
    realClock_.SleepUntil(t);
  } else {
    virtualNow_ = std::max(virtualNow_, t);
  }
}

void HeadlessHost::WaitUntil(MachineTime deadline, WaitReason reason, MachineLink& machine)
{
  if (playback_ != nullptr) {
    WaitInReplay(deadline, reason, machine);
    return;
  }
  // Before the earliest moment of the script and the hooks, nothing of
  // theirs is due.
  const bool acted = Now() >= EarliestFor(reason) && RunDue(machine, reason);
  if (everyWait_) everyWait_(machine, reason);
  if (keyWait_ && reason == WaitReason::Key) keyWait_(machine);
  // The program sees what was just done (a key typed, a quit) before time
  // moves on: a snapshot after it shows the program's answer.
  if (acted) return;
  if (reason == WaitReason::Key && machine.KeystrokesWaiting() != 0) {
    CountKeyWaitAnsweredAtOnce();
    return;
  }
  // The most common wait: nothing comes before its deadline.
  if (deadline < EarliestFor(reason)) {
    AdvanceTo(deadline);
    return;
  }
  const MachineTime event = NextEvent();
  if (event <= deadline && event != kForever) {
    AdvanceTo(event);
    RunDue(machine, reason);
    return;
  }
  if (deadline == kForever) {
    // What is left of the script lies past the end of time: no limit is
    // that far off.
    if (!ScriptDone()) StopAtTimeLimit();
    // Nothing more will come: a program waiting for a key is asked to quit.
    if (reason == WaitReason::Key) machine.RequestQuit();
    return;
  }
  AdvanceTo(deadline);
}

void HeadlessHost::WaitInReplay(MachineTime deadline, WaitReason reason, MachineLink& machine)
{
  const MachineTime end = playback_->WaitEnd(machine.Polls(), Now(), deadline);
  // What the script does on the way only looks, so the wait goes on.
  for (;;) {
    const MachineTime next = NextEvent();
    if (next > end || next == kForever) break;
    AdvanceTo(next);
    if (!RunDue(machine, reason)) break;
  }
  AdvanceTo(end);
  RunDue(machine, reason);
  playback_->HandOver(machine);
}

void HeadlessHost::Perform(const ScriptAction& action, MachineLink& machine)
{
  // Each written whole, beside and then renamed (files/whole_file.h).
  std::string error;
  switch (action.What) {
    case ScriptAction::Kind::Keys:
      for (const Keystroke& key : action.Keys) machine.PressKey(key);
      return;
    case ScriptAction::Kind::Quit: machine.RequestQuit(); return;
    case ScriptAction::Kind::Await: return;  // met in RunDue
    case ScriptAction::Kind::Snap:
      error = WriteRgbPng(PathFromUtf8(action.Path), RenderDisplay(machine.Display()));
      break;
    case ScriptAction::Kind::Screen: error = WriteWholeFile(PathFromUtf8(action.Path), machine.Display().Screen); break;
    case ScriptAction::Kind::Dac: error = WriteWholeFile(PathFromUtf8(action.Path), machine.Display().Dac); break;
  }
  if (!error.empty()) {
    std::fprintf(stderr, "tolvar-run: script line %d: %s\n", action.Line, error.c_str());
    throw ProgramEnded{kRunnerErrorExitStatus};
  }
}

void HeadlessHost::CountKeyWaitAnsweredAtOnce()
{
  const MachineTime now = Now();
  if (now != answeredAt_) {
    answeredAt_ = now;
    answeredAtOnce_ = 0;
  }
  if (++answeredAtOnce_ <= kMostKeyWaitsAtOneMoment) return;
  std::fprintf(stderr,
               "tolvar-run: stopped: %d waits for a key answered at one moment of machine time, which then never "
               "moves on\n",
               kMostKeyWaitsAtOneMoment);
  throw ProgramEnded{kTimeLimitExitStatus};
}

void HeadlessHost::StopAtTimeLimit()
{
  std::fprintf(stderr, "tolvar-run: stopped at the time limit of %lld ms of machine time\n",
               static_cast<long long>(options_.TimeLimit / kNsPerMs));
  throw ProgramEnded{kTimeLimitExitStatus};
}

int HeadlessHost::ConsoleWrite(std::string_view bytes)
{
  console_.append(bytes);
  if (options_.EchoConsole) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace tolvar
