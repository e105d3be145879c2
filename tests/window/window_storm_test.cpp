// The window under storms: keys at random (menu keys, arrows, pauses,
// names, held keys), the window resized again and again, and SIGTERM at a
// random moment. It survives: it ends through ShutDown with status 0, and
// the data file holds the old table or a whole new one, with nothing else
// changed. A few seconds each.
#include <gtest/gtest.h>

#include <signal.h>

#include <random>
#include <thread>

#include "datafile/layout.h"
#include "support/score_table.h"
#include "tolvar_window_fixture.h"

namespace tolvar::testing {
namespace {

// A table the program could have written: names of at most 25 characters,
// the scores best first.
bool WholeTable(const std::string& file)
{
  const BestScoreTable table = BestScoresOf(file);
  for (std::size_t entry = 0; entry < table.size(); ++entry) {
    if (table[entry].Name.Length > kNameCapacity) return false;
    if (entry > 0 && table[entry].Score > table[entry - 1].Score) return false;
  }
  return true;
}

class WindowStormTest : public TolvarWindowTest, public ::testing::WithParamInterface<int> {};

TEST_P(WindowStormTest, SurvivesKeysResizesAndASignalAtRandomMoments)
{
  std::mt19937 random(static_cast<std::uint32_t>(GetParam()));
  const auto below = [&random](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };
  const std::string original = ReadFileBytes(DataFile());
  StartTolvar();
  ASSERT_TRUE(AwaitKeyWait());
  const XWindow window = GameWindow();

  // Not D: the signal ends it.
  static const char* const kKeys[] = {"s",     "b",      "c",         "x",      "p", "Up", "Down",  "Left",
                                      "Right", "Return", "BackSpace", "Escape", "a", "Z",  "space", "F1"};
  constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500 + below(3500));
  while (std::chrono::steady_clock::now() < until) {
    switch (below(6)) {
      case 0:
      case 1: {
        std::vector<std::string> keys;
        for (int n = 1 + below(5); n > 0; --n) keys.push_back(kKeys[below(kKeyCount)]);
        PressKeys(keys);
        break;
      }
      case 2:  // a storm of sizes
        for (int n = 1 + below(8); n > 0; --n)
          x_.MoveResize(window, below(200), below(200), 40 + below(1800), 30 + below(1100));
        break;
      case 3: {
        const std::string key = kKeys[below(kKeyCount)];
        HoldDown(key);
        std::this_thread::sleep_for(std::chrono::milliseconds(50 + below(700)));
        LetGo(key);
        break;
      }
      case 4: TypeText(below(2) == 0 ? "Zo\xC3\xAB" : "abcdefghijklmnopqrstuvwxyz"); break;
      default: std::this_thread::sleep_for(std::chrono::milliseconds(below(400))); break;
    }
    ASSERT_TRUE(tolvar_->Running()) << "ended in the storm: " << ErrorOutput();
  }
  tolvar_->Signal(SIGTERM);
  ASSERT_TRUE(AwaitEnd()) << "still running after the signal";

  const std::string after = ReadFileBytes(DataFile());
  ASSERT_EQ(after.size(), original.size());
  EXPECT_EQ(after.substr(0, BestScoreTableOffset), original.substr(0, BestScoreTableOffset));
  EXPECT_EQ(after.substr(InformationPictureOffset), original.substr(InformationPictureOffset));
  const std::string table = BestScoreBytesOf(after);
  EXPECT_TRUE(table == BestScoreBytesOf(original) || WholeTable(after)) << "neither the old table nor a whole new one";
}

INSTANTIATE_TEST_SUITE_P(Storms, WindowStormTest, ::testing::Range(1, 5),
                         [](const ::testing::TestParamInfo<int>& seed) { return "Seed" + std::to_string(seed.param); });

}  // namespace
}  // namespace tolvar::testing
