// How the window's program ends: a window closed by the desktop and the
// quit signals go through ShutDown (the best-score table written back,
// status 0), at the menu and in a game; the start-up messages reach a
// desktop player in a message box.
#include <gtest/gtest.h>

#include <signal.h>

#include "board_view.h"
#include "support/another_programs_table.h"
#include "support/case_name.h"
#include "support/pattern_data_file.h"
#include "support/score_table.h"
#include "window_game_fixture.h"

namespace tolvar::testing {
namespace {

constexpr auto kBoxAnswerWait = std::chrono::milliseconds(500);

enum class EndingPlace { Menu, PausedGame, RunningGame };

struct EndingCase {
  const char* Name;
  int Signal;  // 0: the window is closed
  EndingPlace Where;
};
void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.Name; }

class WindowEndingTest : public WindowGameTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(WindowEndingTest, EndsThroughShutDownWithStatusZero)
{
  const EndingCase& c = GetParam();
  const GameReference reference = c.Where == EndingPlace::Menu ? GameReference{} : ReferenceGame(DataFile());
  AwaitMenu();
  if (HasFatalFailure()) return;
  if (c.Where != EndingPlace::Menu) {
    const RgbImage paused = StartAndAwaitPause(reference);
    const std::optional<Cell> head = ReadBoard(paused, reference.Dac).Head;
    ASSERT_TRUE(head) << "the head is under the pause box";
    if (c.Where == EndingPlace::RunningGame) {
      // Until the snake has moved on: the game takes its steps.
      PressKeys({"p"});
      ASSERT_TRUE(PollUntil([&] {
        const std::optional<Cell> now = ReadBoard(Displayed(), reference.Dac).Head;
        return now && now->Col < head->Col;
      }));
    }
  }
  // ShutDown writes the table, and it keeps the one another program left.
  const std::string theirs = PutAnotherProgramsTable(DataFile());
  if (c.Signal == 0) {
    x_.SendDeleteWindow(GameWindow());
  } else {
    tolvar_->Signal(c.Signal);
  }
  ASSERT_TRUE(AwaitEnd());
  const std::string after = ReadFileBytes(DataFile());
  EXPECT_TRUE(WrittenAgain(DataFile()));
  EXPECT_EQ(BestScoreBytesOf(after), BestScoreBytesOf(theirs));
  // Nothing else of the file was written.
  EXPECT_TRUE(after == theirs);
  EXPECT_TRUE(x_.WaitUntilNoWindow("Tolvar"));
  EXPECT_EQ(ConsoleOutput(), "");
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowEndingTest,
                         ::testing::Values(EndingCase{"WindowClosedAtTheMenu", 0, EndingPlace::Menu},
                                           EndingCase{"SigtermAtTheMenu", SIGTERM, EndingPlace::Menu},
                                           EndingCase{"SigintAtTheMenu", SIGINT, EndingPlace::Menu},
                                           EndingCase{"SighupAtTheMenu", SIGHUP, EndingPlace::Menu},
                                           EndingCase{"WindowClosedInAGame", 0, EndingPlace::RunningGame},
                                           EndingCase{"SigtermInAGame", SIGTERM, EndingPlace::RunningGame},
                                           EndingCase{"WindowClosedInAPausedGame", 0, EndingPlace::PausedGame}),
                         CaseName());

using WindowStartUpMessageTest = TolvarWindowTest;

TEST_F(WindowStartUpMessageTest, AStartUpMessageAlsoComesInAMessageBoxWhenStdoutIsNoTerminal)
{
  std::filesystem::remove(DataFile());
  const std::string message = "Bestand 'TOLVAR.DAT' niet gevonden.\r\n";

  // Left out when asked: the program ends at once.
  StartTolvar("software", false);
  ASSERT_TRUE(AwaitEnd());
  EXPECT_EQ(ConsoleOutput(), message);

  StartTolvar("software", true);
  const std::optional<XWindow> box = x_.WaitForWindow("Tolvar");
  ASSERT_TRUE(box);
  // The box waits for its button.
  EXPECT_TRUE(tolvar_->Running());
  EXPECT_EQ(ConsoleOutput(), message);
  // SDL's box gives no sign that it listens, and may be mapped before it
  // does: Return until it goes.
  ASSERT_TRUE(PollUntil([&] {
    x_.Focus(*box);
    EXPECT_EQ(Xdotool(server_.Name(), {"key", "Return"}), 0);
    return WaitForEnd(kBoxAnswerWait).has_value();
  }));
  AwaitEnd();
  EXPECT_TRUE(x_.WaitUntilNoWindow("Tolvar"));
}

}  // namespace
}  // namespace tolvar::testing
