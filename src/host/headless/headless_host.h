// The host for tests and measurements: no window, a script for input, and
// by default a virtual clock that moves only while the program waits,
// jumping straight to the next thing that can happen (a deadline of the
// program or a scripted action). With the real clock, script times are real
// milliseconds.
//
// When the script is done and the program waits for a key with nothing
// left to deliver, the host asks it to quit. Past the time limit it stops
// the run with status 124; so it does when a player's hook types at every
// wait for a key and the program drops every key without letting time pass
// (kMostKeyWaitsAtOneMoment in a row), since such a run would never reach
// its time limit.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/common/real_clock.h"
#include "host/headless/script.h"
#include "machine/host.h"
#include "replay/replay_playback.h"

namespace tolvar {

inline constexpr int kTimeLimitExitStatus = 124;
inline constexpr int kRunnerErrorExitStatus = 2;
inline constexpr MachineTime kDefaultTimeLimit = 24LL * 3600 * kNsPerSecond;
// Far more than a player types at one moment (a name is 25 keys).
inline constexpr int kMostKeyWaitsAtOneMoment = 100'000;

struct HeadlessOptions {
  bool RealTime = false;
  MachineTime TimeLimit = kDefaultTimeLimit;
  bool EchoConsole = true;  // copy console output to standard output
};

class HeadlessHost final : public Host {
 public:
  using Hook = std::function<void(MachineLink&)>;
  using WaitHook = std::function<void(MachineLink&, WaitReason)>;

  explicit HeadlessHost(Script script = {}, HeadlessOptions options = {});

  MachineTime Now() override;
  void WaitUntil(MachineTime deadline, WaitReason reason, MachineLink& machine) override;
  int ConsoleWrite(std::string_view bytes) override;

  // Runs `hook` once machine time reaches `at` (after the scripted actions
  // of that moment), for tests that change the world during a run.
  void At(MachineTime at, Hook hook);
  // Called at every wait, before time moves, with the wait's reason: a
  // player such as the autopilot looks at the game and types here.
  void OnEveryWait(WaitHook hook) { everyWait_ = std::move(hook); }
  // Called when the program waits for a keystroke, before time moves.
  void OnKeyWait(Hook hook) { keyWait_ = std::move(hook); }
  // Takes the input from a replay instead: every wait ends where the
  // recording's did. The script and the timed hooks then only look (snap,
  // screen, dac, wait), at their own moments within the waits; the hooks
  // of every wait are not called.
  void PlayBack(ReplayPlayback& playback) { playback_ = &playback; }

  const std::string& ConsoleText() const { return console_; }
  bool ScriptDone();

 private:
  struct TimedHook {
    MachineTime At;
    Hook Run;
  };
  MachineTime NextEvent();
  // The machine time of a time in the current segment.
  MachineTime InSegment(MachineTime at) const;
  // When the next action falls due.
  MachineTime DueTime(const ScriptAction& action) const { return InSegment(action.At); }
  // When the script's last wait is over.
  MachineTime SegmentEnd() const { return InSegment(script_.End); }
  // True when it did anything: an action, a hook, an await met.
  bool RunDue(MachineLink& machine, WaitReason reason);
  void Perform(const ScriptAction& action, MachineLink& machine);
  void AdvanceTo(MachineTime t);
  // earliest_ anew, after the script or the hooks moved on.
  void FindEarliest();
  // Before this, nothing of the script's or the hooks' is due in a wait
  // for `reason`.
  MachineTime EarliestFor(WaitReason reason);
  void WaitInReplay(MachineTime deadline, WaitReason reason, MachineLink& machine);
  // A hook's keys answered a wait for a key at once.
  void CountKeyWaitAnsweredAtOnce();
  [[noreturn]] void StopAtTimeLimit();

  Script script_;
  HeadlessOptions options_;
  std::size_t nextAction_ = 0;
  MachineTime segmentStart_ = 0;  // when the last await was met
  std::vector<TimedHook> hooks_;
  // No action, hook or end of the script falls due before this.
  MachineTime earliest_ = kForever;
  MachineTime hooksEarliest_ = kForever;
  bool awaitNext_ = false;  // the next action is an await
  WaitHook everyWait_;
  Hook keyWait_;
  ReplayPlayback* playback_ = nullptr;
  MachineTime virtualNow_ = 0;
  MachineTime answeredAt_ = -1;
  int answeredAtOnce_ = 0;
  RealClock realClock_;
  std::string console_;
};

}  // namespace tolvar
