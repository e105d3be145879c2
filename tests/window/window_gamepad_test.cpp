// Games in the window played with game controllers alone: SDL's virtual
// controllers, which the window plugs in, presses and unplugs as the test
// says through TOLVAR_VIRTUAL_GAMEPAD_FD, so that SDL's own GameController
// path (its events, its mapping, a controller plugged in and out) is what
// plays. As the keyboard's game tests do, the test gives keys only while
// the program waits for one, and steers from pause to pause.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <map>

#include "board_view.h"
#include "game/game_rules.h"
#include "host/window/virtual_gamepad.h"
#include "keys/typematic.h"
#include "support/score_table.h"
#include "window_game_fixture.h"

namespace tolvar::testing {
namespace {

// A button pressed and let go, by the keysym of the key it gives.
const std::map<std::string, std::string> kButtonFor = {
    {"s", "a"},
    {"p", "start"},
    {"Return", "y"},
    {"BackSpace", "x"},
    {"b", "b"},
    {"c", "left-shoulder"},
    {"d", "back"},
    {"Up", "dpad-up"},
    {"Down", "dpad-down"},
    {"Left", "dpad-left"},
    {"Right", "dpad-right"},
};
// The left stick pushed all the way and back to the middle.
const std::map<std::string, std::pair<std::string, int>> kStickFor = {
    {"Up", {"left-y", -32768}},
    {"Down", {"left-y", 32767}},
    {"Left", {"left-x", -32768}},
    {"Right", {"left-x", 32767}},
};

class WindowGamepadTest : public WindowGameTest {
 protected:
  WindowGamepadTest()
  {
    int ends[2];
    EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
    padsRead_ = ends[0];
    padsWrite_ = ends[1];
    moreEnvironment_.emplace_back(kVirtualGamepadFdVariable, std::to_string(padsRead_));
    moreInherited_.push_back(padsRead_);
  }
  ~WindowGamepadTest() override
  {
    if (padsRead_ >= 0) close(padsRead_);
    if (padsWrite_ >= 0) close(padsWrite_);
  }

  // Lines for the window's virtual controllers, in one write: the window
  // reads them together, so a press and its release are never a repeat's
  // time apart.
  void Send(const std::string& lines)
  {
    if (padsRead_ >= 0) {
      close(padsRead_);  // the program has its own
      padsRead_ = -1;
    }
    // SDL gives a controller's events to the window with the focus only.
    x_.Focus(GameWindow());
    ASSERT_EQ(write(padsWrite_, lines.data(), lines.size()), static_cast<ssize_t>(lines.size()));
  }

  static std::string Tap(int pad, const std::string& button)
  {
    const std::string name = "button " + std::to_string(pad) + " " + button;
    return name + " 1\n" + name + " 0\n";
  }
  static std::string Push(int pad, const std::string& axis, int value)
  {
    return "axis " + std::to_string(pad) + " " + axis + " " + std::to_string(value) + "\n";
  }

  // The keyboard's keys as controller 1 gives them: the arrows in turn by
  // the d-pad and by the left stick.
  void Press(const std::vector<std::string>& keysyms) override
  {
    std::string lines;
    for (const std::string& key : keysyms) {
      const auto stick = kStickFor.find(key);
      if (stick != kStickFor.end() && (arrows_++ % 2) == 1) {
        lines += Push(1, stick->second.first, stick->second.second) + Push(1, stick->second.first, 0);
        continue;
      }
      const auto button = kButtonFor.find(key);
      ASSERT_NE(button, kButtonFor.end()) << key;
      lines += Tap(1, button->second);
    }
    Send(lines);
  }

  int padsRead_ = -1;
  int padsWrite_ = -1;
  int arrows_ = 0;
};

TEST_F(WindowGamepadTest, AControllerAlonePlaysAGameToItsEndAndLeavesTheNameWithEnter)
{
  ZeroTheScores(DataFile());
  const GameReference reference = ReferenceGame(DataFile());
  ASSERT_TRUE(reference.Food) << "no food in tolvar-run's game";
  AwaitMenu();
  if (HasFatalFailure()) return;
  // Plugged in while the menu waits.
  Send("attach 1\n");

  // A plays; Start pauses; from pause to pause the d-pad and the stick
  // steer onto the food, and the snake runs on into the edge.
  const RgbImage screen = StartAndAwaitPause(reference);
  const BoardView start = ReadBoard(screen, reference.Dac);
  ASSERT_TRUE(start.Head) << "the head is under the pause box";
  EXPECT_EQ(start.Head->Row, kStartRow);
  EXPECT_LE(start.Head->Col, kStartHeadCol - kStepsBeforeThePause);
  int pressedP = 1;
  ASSERT_TRUE(SteerOntoTheFood(reference, *reference.Food, screen, pressedP));
  RgbImage over;
  ASSERT_TRUE(AwaitGameOver(reference, over));
  const BoardView end = ReadBoard(over, reference.Dac);
  ASSERT_TRUE(end.Food);
  EXPECT_NE(*end.Food, *reference.Food) << "the food was not eaten";

  // Any button closes the game-over box: the name field listens.
  Send(Tap(1, "b"));
  ASSERT_TRUE(AwaitKeyWait());
  // At the name field A and B type their letters, X takes one off.
  for (const char* button : {"a", "b", "x"}) {
    Send(Tap(1, button));
    ASSERT_TRUE(AwaitKeyWait()) << button;
  }
  // The stick held repeats its arrow at the typematic rate, in machine
  // time from the moment the arrow was taken; the field takes no arrow.
  Send(Push(1, "left-y", -30000));
  MachineTime pushedAt = 0;
  ASSERT_TRUE(AwaitKeyWait(kWindowWait, &pushedAt));
  int repeats = 0;
  for (; repeats < 2; ++repeats) {
    MachineTime repeatedAt = 0;
    ASSERT_TRUE(AwaitKeyWait(kWindowWait, &repeatedAt));
    EXPECT_EQ(repeatedAt, TypematicRepeatTime(pushedAt, repeats)) << "repeat " << repeats;
  }
  // Let go, and Y is Enter: the name as typed so far. The best scores
  // then wait for a key (the waits for repeats that came before the stick
  // was let go are passed over).
  Send(Push(1, "left-y", 0) + Tap(1, "y"));
  for (MachineTime at = 0; AwaitKeyWait(kWindowWait, &at) && at == TypematicRepeatTime(pushedAt, repeats);) {
    ++repeats;
  }
  // Any button leaves them; at the menu Back leaves the game.
  Send(Tap(1, "start"));
  ASSERT_TRUE(AwaitKeyWait());
  Send(Tap(1, "back"));
  ASSERT_TRUE(AwaitEnd(0));

  const BestScoreEntry first = BestScoresOf(ReadFileBytes(DataFile()))[0];
  EXPECT_EQ(first.Score, kPointsPerFood);
  EXPECT_EQ(first.Name.Str(), "S");
  EXPECT_EQ(ErrorOutput(), "");
}

TEST_F(WindowGamepadTest, ControllersComeAndGoSeveralAtOnceWithTheSettingsKeys)
{
  // The settings give X the information screen's C; a bad line is named.
  std::filesystem::create_directories(SettingsFile().parent_path());
  WriteFileBytes(SettingsFile(), "gamepad-x = C\ngamepad-start = Jump\n");
  const RgbImage information = RunnerSnapshot(DataFile(), "wait 2000\nkey c\nwait 3000\n");
  AwaitMenu();
  if (HasFatalFailure()) return;
  EXPECT_NE(ErrorOutput().find("tolvar.conf:2: gamepad-start is a key as"), std::string::npos) << ErrorOutput();

  // Two controllers at once: the second's X shows the information.
  Send("attach 1\nattach 2\n" + Tap(2, "x"));
  ASSERT_TRUE(AwaitKeyWait());
  ASSERT_TRUE(WaitForDisplay(information));
  // The first one's stick leaves it (any key), and is unplugged while
  // still pushed: the menu listens.
  Send(Push(1, "left-x", 32767) + "detach 1\n");
  ASSERT_TRUE(AwaitKeyWait());
  // Another one plugged in: its B shows the best scores, and the second
  // one's Back leaves them, and then the game.
  Send("attach 3\n" + Tap(3, "b"));
  ASSERT_TRUE(AwaitKeyWait());
  Send(Tap(2, "back"));
  ASSERT_TRUE(AwaitKeyWait());
  Send(Tap(2, "back"));
  ASSERT_TRUE(AwaitEnd(0));
  // The menu at the start, the information, the menu, the best scores,
  // the menu: nothing else came, no repeat of the stick that was let go
  // by its going away.
  EXPECT_EQ(KeyWaitsInAll(), 5);
}

}  // namespace
}  // namespace tolvar::testing
