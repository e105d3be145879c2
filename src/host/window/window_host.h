// The host that players use: a window with the VGA's picture, the keyboard
// as the BIOS delivers it, machine time paced by the real clock
// (paced_clock.h), and the console on standard output.
//
// SDL is started, and the window opened, when the program first shows
// graphics or waits, so the start-up messages need no display. The window
// is drawn only when the machine presents a changed display (or when the
// window itself needs it); a wait sleeps once to its moment on the display
// server's connection, which input cuts short (event_wait.h), never on
// vsync.
//
// While the window has lost the keyboard focus (after it once had it) or
// is minimised, the machine's clock stands still and the picture is shown
// dimmed (focus_pause.h): no interrupt falls due, no step is taken, no fade
// goes on. When the focus is back, the picture stays dimmed, saying so,
// until the player presses a key, which the program does not get; then the
// game goes on exactly where it stood.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "host/common/focus_pause.h"
#include "host/common/host_events.h"
#include "host/common/paced_clock.h"
#include "host/common/paced_wait.h"
#include "host/window/display_view.h"
#include "host/window/event_wait.h"
#include "host/window/keyboard_input.h"
#include "host/window/replay_input.h"
#include "host/window/virtual_gamepad.h"
#include "host/window/window_gamepads.h"
#include "host/window/window_settings.h"
#include "machine/host.h"

namespace tolvar {

inline constexpr int kWindowErrorExitStatus = 1;
inline constexpr const char* kNoMessageBoxVariable = "TOLVAR_NO_MESSAGE_BOX";
// For tests and benchmarks: the machine's random seed, so that the food of
// the window's games lies where tolvar-run --seed puts it.
inline constexpr const char* kSeedVariable = "TOLVAR_SEED";

class WindowHost final : public Host {
 public:
  explicit WindowHost(WindowSettings settings = {});
  ~WindowHost() override;
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  MachineTime Now() override { return clock_.Now(); }
  void WaitUntil(MachineTime deadline, WaitReason reason, MachineLink& machine) override;
  bool WantsFrames() const override { return true; }
  void Present(const DisplayFrame& frame) override;
  int ConsoleWrite(std::string_view bytes) override;

  // After the program: the window closes, and when standard output is not
  // a terminal the console text, if any came, is shown in a message box
  // with `advice` below it, so a player who started the game from a
  // desktop sees why it stopped and what to do. The box waits for its
  // button; TOLVAR_NO_MESSAGE_BOX (set, not empty) leaves it out, for tests
  // and scripts that read the console themselves.
  void Finish(int exitStatus, std::string_view advice = {});

  const std::string& ConsoleText() const { return console_; }
  // What the player changed in the window during the run.
  const WindowChanges& Changes() const { return changes_; }

  // Plays a replay instead of the player's keys (replay_input.h), at
  // `speed` (one of kReplaySpeeds) and with the idle waits skipped or not
  // to start with; the watcher's keys change them.
  void PlayBack(ReplayPlayback& playback, int speed = 1, bool skipIdle = false);
  // After a replay played to its end, or to where it went out of step
  // (not after the watcher stopped it): its last picture stays in the
  // window, dimmed, with a line saying so, until the watcher closes the
  // window or presses Esc, Q or Enter.
  void AwaitReplayClosed(bool inStep);

 private:
  using Steady = PacedClock::Steady;

  void EnsureWindow();
  // What the wait does next, by the real clock now.
  PacedWaitStep NextStep(MachineTime deadline) const;
  // Every event that came, without waiting; true when it brought input.
  bool TakeEvents(MachineTime deadline, MachineLink& machine);
  bool HandleInput(const SDL_Event& event, MachineTime deadline, MachineLink& machine);
  bool Handle(const SDL_Event& event, MachineLink& machine);
  void HandleWindowEvent(const SDL_WindowEvent& event);
  void Perform(WindowCommand command);
  void TakeScreenshot();
  void Quit(MachineLink& machine);
  void Apply(FocusPauseChange change);
  // While the game stands still, a key is the focus pause's: true when it
  // took the event.
  bool TakenByFocusPause(const SDL_Event& event);
  void EndStandingStill();
  void ShowTitleFor(const std::string& title);
  // A replay's watcher changed how it plays: the clock, the title and
  // the event channel follow.
  void ViewerChanged();
  // A watcher's command during a wait; true when it ends the wait.
  bool Command(ViewerCommand command, MachineLink& machine);
  // The window's own title: a replay's says how it plays and where it is
  // (at once when `now`, else at most every kReplayTitleEvery).
  std::string OwnTitle() const;
  void UpdateReplayTitle(bool now);
  void PointerMoved();
  void ServeRealTimers();
  Steady::time_point NextRealTimer() const;

  WindowSettings settings_;
  WindowChanges changes_;
  PacedClock clock_;
  HostEvents events_ = HostEvents::FromEnvironment();
  bool sdlStarted_ = false;
  bool shownGraphics_ = false;
  DisplayView view_;
  KeyboardInput keyboard_;
  WindowGamepads gamepads_{settings_.Gamepad};
  VirtualGamepads virtualGamepads_;
  EventWait wait_;
  std::optional<ReplayInput> replay_;
  std::string console_;

  FocusPause focusPause_;

  // When the window host last looked for events.
  Steady::time_point lastLook_{};

  // Timers on the real clock, which go on while the machine stands still.
  std::optional<Steady::time_point> titleBackAt_;
  std::optional<Steady::time_point> hidePointerAt_;
  std::optional<Steady::time_point> replayTitleAt_;
  std::string replayTitle_;
};

}  // namespace tolvar
