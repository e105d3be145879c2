// The focus pause's rule, which the window and the page share: what each
// change of the focus, of the sight and of the setting, and each key, does
// to a game that runs or stands still.
#include <gtest/gtest.h>

#include <ostream>
#include <string_view>
#include <vector>

#include "host/common/focus_pause.h"
#include "support/case_name.h"

namespace tolvar::testing {
namespace {

// Drives one FocusPause through the events of each case, comparing the change every call returns
// and, at the end, whether the game stands still. State carries over from step to step, so the
// same event can give different changes depending on what came before. Going away pauses, coming
// back only reports Back, and a key then resumes.
enum class Act { Gained, Lost, Hidden, Shown, Key, Off, On, End };

struct Step {
  Act What;
  FocusPauseChange Change;
};

// StillAtTheEnd tells apart cases that end in None: after a key pressed while away the game stands
// still, after one pressed while it runs it does not.
struct FocusCase {
  std::string_view Name;
  bool Enabled;
  std::vector<Step> Steps;
  bool StillAtTheEnd;
};

void PrintTo(const FocusCase& c, std::ostream* out) { *out << c.Name; }

using C = FocusPauseChange;

// Focus and sight count separately: with both gone, the focus returning gives None and only Shown
// gives Back. Hidden pauses even if the focus never came, while Lost without an earlier Gained
// does nothing. The focus is followed while the setting is off too, so On after Lost pauses at
// once.
const FocusCase kCases[] = {
    {"TheFocusLostBeforeItCameIsNoPause", true, {{Act::Lost, C::None}, {Act::Key, C::None}}, false},
    {"AwayAndBackWaitsForAKey",
     true,
     {{Act::Gained, C::None}, {Act::Lost, C::Paused}, {Act::Gained, C::Back}, {Act::Key, C::Resumed}},
     false},
    {"AKeyWhileAwayChangesNothing", true, {{Act::Gained, C::None}, {Act::Lost, C::Paused}, {Act::Key, C::None}}, true},
    {"BackWithoutAKeyStillStandsStill",
     true,
     {{Act::Gained, C::None}, {Act::Lost, C::Paused}, {Act::Gained, C::Back}},
     true},
    {"OutOfSightAndBackWaitsForAKey",
     true,
     {{Act::Hidden, C::Paused}, {Act::Shown, C::Back}, {Act::Key, C::Resumed}},
     false},
    {"BackOnlyWithTheFocusAndInSight",
     true,
     {{Act::Gained, C::None},
      {Act::Lost, C::Paused},
      {Act::Hidden, C::None},
      {Act::Gained, C::None},
      {Act::Shown, C::Back},
      {Act::Key, C::Resumed}},
     false},
    {"GoneAgainBeforeTheKey",
     true,
     {{Act::Gained, C::None},
      {Act::Lost, C::Paused},
      {Act::Gained, C::Back},
      {Act::Lost, C::None},
      {Act::Key, C::None},
      {Act::Gained, C::Back},
      {Act::Key, C::Resumed}},
     false},
    {"AKeyWhileItRunsIsTheGames", true, {{Act::Gained, C::None}, {Act::Key, C::None}}, false},
    {"OffItNeverStandsStill",
     false,
     {{Act::Gained, C::None}, {Act::Lost, C::None}, {Act::Hidden, C::None}, {Act::Key, C::None}},
     false},
    {"TurnedOffWhileItStandsStillItGoesOn",
     true,
     {{Act::Gained, C::None}, {Act::Lost, C::Paused}, {Act::Off, C::Resumed}, {Act::Key, C::None}},
     false},
    {"TurnedOnWhileAwayItStandsStill",
     false,
     {{Act::Gained, C::None}, {Act::Lost, C::None}, {Act::On, C::Paused}},
     true},
    {"TheEndGoesOnAndNeverStandsStillAgain",
     true,
     {{Act::Gained, C::None},
      {Act::Lost, C::Paused},
      {Act::End, C::Resumed},
      {Act::Gained, C::None},
      {Act::Lost, C::None}},
     false},
};

class FocusPauseRule : public ::testing::TestWithParam<FocusCase> {};

TEST_P(FocusPauseRule, EachStepChangesWhatItShould)
{
  const FocusCase& c = GetParam();
  FocusPause pause(c.Enabled);
  for (std::size_t i = 0; i < c.Steps.size(); ++i) {
    const Step& step = c.Steps[i];
    FocusPauseChange change = FocusPauseChange::None;
    switch (step.What) {
      case Act::Gained: change = pause.FocusGained(); break;
      case Act::Lost: change = pause.FocusLost(); break;
      case Act::Hidden: change = pause.SetHidden(true); break;
      case Act::Shown: change = pause.SetHidden(false); break;
      case Act::Key: change = pause.KeyPressed(); break;
      case Act::Off: change = pause.SetEnabled(false); break;
      case Act::On: change = pause.SetEnabled(true); break;
      case Act::End: change = pause.End(); break;
    }
    // The remaining steps still run after a mismatch, so later failures may stem from the first
    // one.
    EXPECT_EQ(change, step.Change) << "step " << i;
    // It waits for the key only between the focus coming back and the key.
    if (change == FocusPauseChange::Back) {
      EXPECT_TRUE(pause.AwaitsKey()) << "step " << i;
    }
    // After Paused the player is still away, so a key must not count yet; after Resumed the wait
    // is over.
    if (change == FocusPauseChange::Paused || change == FocusPauseChange::Resumed) {
      EXPECT_FALSE(pause.AwaitsKey()) << "step " << i;
    }
  }
  // Back alone does not set the game going: Gained, Lost, Gained leaves it standing still.
  EXPECT_EQ(pause.StandsStill(), c.StillAtTheEnd);
}

INSTANTIATE_TEST_SUITE_P(Steps, FocusPauseRule, ::testing::ValuesIn(kCases), CaseName());

}  // namespace
}  // namespace tolvar::testing
