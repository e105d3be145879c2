// The host of the page: the canvas, the page's keyboard and on-screen
// buttons, machine time paced by the page's clock (performance.now()) as
// the window's is by the real clock, and the console shown on the page.
//
// Every wait of the machine ends here and lets the browser run until its
// deadline or the next event of the page (ASYNCIFY unwinds the program's
// stack meanwhile), so the tab never blocks and no thread is needed.
//
// It plays a replay instead of the page's input at the watcher's pace (the
// viewer's buttons and keys, host/common/replay_watch.h), as the window
// does; the game's keys then do nothing.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/common/focus_pause.h"
#include "host/common/paced_clock.h"
#include "host/common/replay_watch.h"
#include "host/web/page_bridge.h"
#include "host/web/web_display.h"
#include "host/web/web_gamepads.h"
#include "host/web/web_keyboard.h"
#include "machine/host.h"

namespace tolvar {

class WebHost final : public Host {
 public:
  WebHost();

  MachineTime Now() override { return clock_.Now(); }
  void WaitUntil(MachineTime deadline, WaitReason reason, MachineLink& machine) override;
  bool WantsFrames() const override { return true; }
  void Present(const DisplayFrame& frame) override;
  int ConsoleWrite(std::string_view bytes) override;
  // The page's files are copies of what the browser keeps, one for each
  // tab: the page's own lock (web/page_files.js).
  int LockFile(int handle, FileLock action) override;

  // After the program: the page says how it ended; returns when the player
  // asks to start again, or has chosen a replay that the program takes.
  void AwaitRestart(int exitStatus);

  // The player chose a replay on the page: true when the program takes it
  // to watch (the program running then ends, as the page's going away
  // ends it), false when it cannot be watched (and the page has been told
  // why: nothing else happens).
  using ReplayChooser = std::function<bool()>;
  void OnReplayChosen(ReplayChooser chooser) { chooseReplay_ = std::move(chooser); }
  bool ReplayTaken() const { return replayTaken_; }

  // The program plays `playback` instead of the page's input.
  void PlayBack(ReplayPlayback& playback);
  // After a replay's program: unless the watcher stopped it, its last
  // picture stays, and the page says that it ended (in step) or where it
  // went out of step (`message`), until the watcher leaves it, chooses
  // another replay or the page goes away.
  void AwaitReplayClosed(bool inStep, const std::string& message);

 private:
  // Hands the page's waiting events to the machine (none without one);
  // true when one was a keystroke or the quit request.
  bool TakeEvents(MachineLink* machine, MachineTime deadline);
  // The page's wait: the browser runs until `ms` have passed (below 0: no
  // deadline) or an event comes.
  void PageWait(double ms);
  void Apply(FocusPauseChange change);
  // While the game stands still, a key or typed text is the focus
  // pause's: true when it took the event.
  bool TakenByFocusPause(const PageEvent& event);

  // While a replay plays (or its last picture stays: no machine), a key
  // or a button of the watcher's; true when it ended the wait.
  bool WatcherKey(const PageEvent& event, MachineLink* machine);
  bool Command(ViewerCommand command, MachineLink* machine);
  // The page's going away, or the watcher, ends the replay's program.
  void Quit(MachineLink& machine);
  void ViewerChanged();
  // The banner: the state, and where the replay stands now.
  void ShowReplay(bool changed);
  // How long the page may wait before the banner's time goes on, in ms
  // (below 0: no limit).
  double ReplayBannerDueMs() const;
  PacedClock clock_;
  // When the program last came back from the page's wait.
  PacedClock::Steady::time_point runStart_ = PacedClock::Steady::now();
  WebDisplay display_;
  WebKeyboard keyboard_;
  WebGamepads gamepads_;
  FocusPause focusPause_;
  bool restartAsked_ = false;

  ReplayChooser chooseReplay_;
  bool replayTaken_ = false;
  std::optional<ReplayWatch> replay_;
  bool replayClosed_ = false;  // the watcher left the last picture
  PacedClock::Steady::time_point replayShownAt_;
};

}  // namespace tolvar
