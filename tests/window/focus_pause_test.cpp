// The focus pause: while another window has the keyboard focus, or the
// game's window is minimised, the machine's clock stands still and the
// picture is dimmed; when the focus is back it stays so, saying so in one
// line, until a key, which the game does not get; then the game goes on
// exactly where it stood. Another window of the test's own takes the
// focus, as a player's other program would.
#include <gtest/gtest.h>

#include <signal.h>

#include <thread>

#include "board_view.h"
#include "dimmed_picture.h"
#include "display/fades.h"
#include "game/game_rules.h"
#include "host/common/host_lettering.h"
#include "machine/retrace.h"
#include "support/another_programs_table.h"
#include "window_game_fixture.h"

namespace tolvar::testing {
namespace {

constexpr auto kElsewhere = std::chrono::seconds(5);
// A step of level 1: five ticks of the 1000.15 Hz timer and the level's delay.
constexpr std::int64_t kStepNs = MsToNs(kTicksPerStep + kFirstStepDelayMs) + MsToNs(1);
constexpr int kStepsBeforeTheFocusGoes = 4;

std::int64_t SteadyNowNs()
{
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

class FocusPauseTest : public TolvarWindowTest {
 protected:
  ~FocusPauseTest() override
  {
    if (elsewhere_ != 0) x_.CloseWindow(elsewhere_);
  }

  // S, and a few steps of the game: P with it pauses the game at its
  // first step, where the program listens for the P that goes on.
  void StartAGame()
  {
    ASSERT_TRUE(AwaitKeyWait());
    PressKeys({"s", "p"});
    ASSERT_TRUE(AwaitKeyWait());
    PressKeys({"p"});
    for (int step = 0; step < kStepsBeforeTheFocusGoes; ++step) ASSERT_TRUE(events_->NextOf("present", kWindowWait));
  }

  // Another window takes the focus; the steady clock at that moment.
  std::int64_t TakeTheFocus()
  {
    if (elsewhere_ == 0) elsewhere_ = x_.OpenWindow("Elsewhere", 200, 100);
    const std::int64_t atNs = SteadyNowNs();
    x_.Focus(elsewhere_);
    return atNs;
  }

  // The events seen from `from` on.
  std::vector<HostEvent> SeenSince(std::size_t from) const
  {
    const std::vector<HostEvent>& seen = events_->Seen();
    return {seen.begin() + static_cast<std::ptrdiff_t>(std::min(from, seen.size())), seen.end()};
  }

  // The focus back: the host waits for the key that goes on.
  std::optional<HostEvent> GiveTheFocusBack()
  {
    x_.Focus(GameWindow());
    std::optional<HostEvent> back = events_->NextOf("focus-back", kWindowWait);
    EXPECT_TRUE(back) << "the focus came back unseen; stderr: " << ErrorOutput();
    return back;
  }

  XWindow elsewhere_ = 0;
};

// What the window shows while the game stands still: the picture dimmed,
// with the hosts' line across its middle.
RgbImage DimmedWithTheLine(const RgbImage& picture) { return DimmedWithLine(picture, LayOutHostLine(kGoOnLine)); }

TEST_F(FocusPauseTest, TheGameStandsStillDimmedWhileAnotherWindowHasTheFocusAndGoesOnWhereItStood)
{
  const Palette dac = ReferenceGame(DataFile()).Dac;
  StartTolvar();
  StartAGame();

  const std::int64_t takenAtNs = TakeTheFocus();
  const std::optional<HostEvent> pause = events_->NextOf("pause", kWindowWait);
  ASSERT_TRUE(pause) << "no pause; stderr: " << ErrorOutput();
  const std::size_t pausedAt = events_->Seen().size();
  // Machine time ran on only until the host saw the focus go: less than a step.
  EXPECT_LT(pause->SteadyNs - takenAtNs, kStepNs);

  // The picture is dimmed: the snake is there in half its colours.
  BoardView still;
  ASSERT_TRUE(PollUntil([&] {
    still = ReadBoard(Displayed(), dac, true);
    return still.Head.has_value();
  })) << "no dimmed snake";
  std::this_thread::sleep_for(kElsewhere);

  ASSERT_TRUE(GiveTheFocusBack());
  // Up goes on, and does not turn the snake.
  PressKeys({"Up"});
  const std::optional<HostEvent> resume = events_->NextOf("resume", kWindowWait);
  ASSERT_TRUE(resume);
  // Not a nanosecond of machine time passed, and nothing happened: no
  // frame, no step, no wait for a key.
  EXPECT_EQ(resume->At, pause->At);
  EXPECT_GE(resume->SteadyNs - pause->SteadyNs, std::chrono::nanoseconds(kElsewhere).count());
  std::vector<std::string> during;
  for (const HostEvent& event : SeenSince(pausedAt)) during.push_back(event.What);
  EXPECT_EQ(during, (std::vector<std::string>{"focus-back", "resume"}));

  // The snake is alive and goes on from its cell, one cell a step.
  BoardView after;
  ASSERT_TRUE(PollUntil([&] {
    after = ReadBoard(Displayed(), dac);
    return after.Head.has_value();
  })) << "the snake is not shown again";
  EXPECT_EQ(after.Head->Row, still.Head->Row);
  EXPECT_LE(after.Head->Col, still.Head->Col);
  EXPECT_GE(after.Head->Col + 2, still.Head->Col);
  const std::optional<HostEvent> step = events_->NextOf("present", kWindowWait);
  ASSERT_TRUE(step);
  EXPECT_LE(step->At - pause->At, kStepNs);
  // Unsteered, it runs into the edge and the game-over box waits for a key.
  EXPECT_TRUE(AwaitKeyWait());
  tolvar_->Signal(SIGTERM);
  AwaitEnd();
}

TEST_F(FocusPauseTest, WithoutTheFocusPauseTheSameFiveSecondsEndTheGame)
{
  StartTolvar("software", false, {"--no-focus-pause"});
  StartAGame();
  const std::size_t before = events_->Seen().size();
  TakeTheFocus();
  // The snake runs into the edge: the game-over box waits for a key.
  EXPECT_TRUE(AwaitKeyWait(kElsewhere));
  for (const HostEvent& event : SeenSince(before)) EXPECT_NE(event.What, "pause");
  tolvar_->Signal(SIGTERM);
  AwaitEnd();
}

TEST_F(FocusPauseTest, AFadeInterruptedByAFocusLossGoesOnFromItsFrame)
{
  StartTolvar();
  // The window has the focus from its start, as a desktop gives it.
  x_.Focus(GameWindow());
  constexpr int kFramesBeforeTheFocusGoes = 16;
  for (int frame = 0; frame < kFramesBeforeTheFocusGoes; ++frame) {
    ASSERT_TRUE(events_->NextOf("present", kWindowWait));
  }
  TakeTheFocus();
  const std::optional<HostEvent> pause = events_->NextOf("pause", kWindowWait);
  ASSERT_TRUE(pause);
  // In the middle of the fade, no earlier than the last frame seen.
  EXPECT_GE(pause->At, FrameStart(kFramesBeforeTheFocusGoes - 1));
  EXPECT_LT(pause->At, FrameStart(kFadeFrames));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  ASSERT_TRUE(GiveTheFocusBack());
  PressKeys({"x"});
  ASSERT_TRUE(events_->NextOf("resume", kWindowWait));

  // The menu listens at the end of its 64 frames, as it does without a
  // pause: not one frame lost or doubled.
  MachineTime listens = 0;
  ASSERT_TRUE(AwaitKeyWait(kWindowWait, &listens));
  EXPECT_EQ(listens, FrameStart(kFadeFrames));
  MachineTime lastFrame = -1;
  int presents = 0;
  for (const HostEvent& event : events_->Seen()) {
    if (event.What != "present") continue;
    ++presents;
    EXPECT_GT(event.At, lastFrame);
    lastFrame = event.At;
  }
  EXPECT_GE(presents, kFadeFrames - 1);
  LeaveWithD();
}

TEST_F(FocusPauseTest, AMinimisedWindowStandsStillUntilItIsShownAgain)
{
  StartTolvar();
  ASSERT_TRUE(AwaitKeyWait());
  // The window manager's part: the window is hidden as minimised.
  x_.SetNetWmState(GameWindow(), {"_NET_WM_STATE_HIDDEN"});
  const std::optional<HostEvent> pause = events_->NextOf("pause", kWindowWait);
  ASSERT_TRUE(pause) << "no pause; stderr: " << ErrorOutput();
  x_.SetNetWmState(GameWindow(), {});
  ASSERT_TRUE(events_->NextOf("focus-back", kWindowWait));
  PressKeys({"x"});
  const std::optional<HostEvent> resume = events_->NextOf("resume", kWindowWait);
  ASSERT_TRUE(resume);
  EXPECT_EQ(resume->At, pause->At);
  LeaveWithD();
}

TEST_F(FocusPauseTest, BackFromElsewhereItSaysSoAndTheKeyThatGoesOnIsNotTheGames)
{
  const RgbImage menu = RunnerSnapshot(DataFile(), "await\n");
  StartTolvar();
  ASSERT_TRUE(AwaitKeyWait());
  TakeTheFocus();
  ASSERT_TRUE(events_->NextOf("pause", kWindowWait));
  ASSERT_TRUE(GiveTheFocusBack());
  // The menu, dimmed, with the line across it.
  EXPECT_TRUE(WaitForDisplay(DimmedWithTheLine(menu)));
  // D goes on; at the menu it would have ended the program.
  PressKeys({"d"});
  ASSERT_TRUE(events_->NextOf("resume", kWindowWait));
  EXPECT_TRUE(WaitForDisplay(menu));
  // The menu still listens: C shows the information, a key the menu again.
  PressKeys({"c"});
  ASSERT_TRUE(AwaitKeyWait());
  PressKeys({"Return"});
  ASSERT_TRUE(AwaitKeyWait());
  LeaveWithD();
  // The menu, the information, the menu: no wait was ended by the D.
  EXPECT_EQ(KeyWaitsInAll(), 3);
}

TEST_F(FocusPauseTest, AGameStoppedAndContinuedGoesOnFromWhereItStoodWithoutRushing)
{
  // Ctrl+Z in the terminal, and fg seconds later: the real clock went on
  // while the process was not scheduled, and none of that is the game's.
  StartTolvar();
  StartAGame();
  tolvar_->Signal(SIGSTOP);
  std::this_thread::sleep_for(kElsewhere);
  const std::int64_t continuedNs = SteadyNowNs();
  tolvar_->Signal(SIGCONT);
  // A second of the game after it goes on. Unsteered, the snake would
  // have run into the edge in the five seconds, had they been the game's:
  // the game-over box would wait for a key.
  std::optional<HostEvent> lastBefore;
  for (const HostEvent& event : events_->Seen()) {
    if (event.What == "present") lastBefore = event;
  }
  std::optional<HostEvent> later;
  while (const std::optional<HostEvent> event = events_->Next(kWindowWait)) {
    ASSERT_NE(event->What, "key-wait") << "the game rushed on to its end";
    if (event->What != "present") continue;
    if (event->SteadyNs < continuedNs) lastBefore = event;
    if (event->SteadyNs >= continuedNs + kNsPerSecond) {
      later = event;
      break;
    }
  }
  ASSERT_TRUE(lastBefore && later) << "the game showed nothing after it went on; stderr: " << ErrorOutput();
  // Machine time went on by the real time since the process went on (and
  // the step it was in when it stopped), not by the five seconds too.
  EXPECT_GE(later->At, lastBefore->At);
  EXPECT_LE(later->At - lastBefore->At, (later->SteadyNs - continuedNs) + 2 * kStepNs)
      << "machine time ran on while the process was stopped";
  tolvar_->Signal(SIGTERM);
  AwaitEnd();
}

TEST_F(FocusPauseTest, AQuitSignalWhileItStandsStillEndsThroughShutDown)
{
  StartTolvar();
  ASSERT_TRUE(AwaitKeyWait());
  PressKeys({"s"});
  TakeTheFocus();
  ASSERT_TRUE(events_->NextOf("pause", kWindowWait));
  // ShutDown writes the table, and it keeps the one another program left.
  const std::string theirs = PutAnotherProgramsTable(DataFile());
  tolvar_->Signal(SIGTERM);
  ASSERT_TRUE(AwaitEnd());
  EXPECT_TRUE(WrittenAgain(DataFile()));
  EXPECT_TRUE(ReadFileBytes(DataFile()) == theirs);
}

}  // namespace
}  // namespace tolvar::testing
