// The host of the page: the canvas, the page's keyboard and on-screen
// buttons, machine time paced by the page's clock (performance.now()) as
// the window's is by the real clock, and the console shown on the page.
//
// Every wait of the machine ends here and lets the browser run until its
// deadline or the next event of the page (ASYNCIFY unwinds the program's
// stack meanwhile), so the tab never blocks and no thread is needed.
#pragma once

#include <string>
#include <string_view>

#include "host/common/focus_pause.h"
#include "host/common/paced_clock.h"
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
  void Present(const DisplayFrame& frame) override { display_.Show(frame); }
  int ConsoleWrite(std::string_view bytes) override;
  // The page's files are copies of what the browser keeps, one for each
  // tab: the page's own lock (web/page_files.js).
  int LockFile(int handle, FileLock action) override;

  // After the program: the page says how it ended; returns when the player
  // asks to start again.
  void AwaitRestart(int exitStatus);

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

  PacedClock clock_;
  // When the program last came back from the page's wait.
  PacedClock::Steady::time_point runStart_ = PacedClock::Steady::now();
  WebDisplay display_;
  WebKeyboard keyboard_;
  WebGamepads gamepads_;
  FocusPause focusPause_;
  bool restartAsked_ = false;
};

}  // namespace tolvar
