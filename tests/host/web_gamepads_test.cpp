// The page's controller events: the Gamepad API's standard layout, by its
// button and axis numbers, against the keystrokes they give, with a
// browser's axis values (-1 to 1) and a controller that goes. Natively
// built: the web host's controllers need no browser.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "host/web/web_gamepads.h"
#include "keys/key_names.h"
#include "machine/keyboard.h"
#include "support/case_name.h"
#include "support/machine_fixture.h"

namespace tolvar::testing {
namespace {

PageEvent PadEvent(PageEventKind kind, int control = 0, float value = 0, int pad = 0)
{
  PageEvent event;
  event.Kind = kind;
  event.Pad = pad;
  event.Control = control;
  event.Value = value;
  return event;
}

struct StandardButtonCase {
  const char* Name;
  int Index;
  std::optional<GamepadButton> Expected;
};

void PrintTo(const StandardButtonCase& c, std::ostream* out) { *out << c.Name; }

const StandardButtonCase kButtons[] = {
    {"Bottom", 0, GamepadButton::A},
    {"Right", 1, GamepadButton::B},
    {"Left", 2, GamepadButton::X},
    {"Top", 3, GamepadButton::Y},
    {"LeftShoulder", 4, GamepadButton::LeftShoulder},
    {"RightShoulder", 5, GamepadButton::RightShoulder},
    {"LeftTrigger", 6, GamepadButton::LeftTrigger},
    {"RightTrigger", 7, GamepadButton::RightTrigger},
    {"Select", 8, GamepadButton::Back},
    {"Start", 9, GamepadButton::Start},
    {"LeftStick", 10, GamepadButton::LeftStick},
    {"RightStick", 11, GamepadButton::RightStick},
    {"DPadUp", 12, GamepadButton::DPadUp},
    {"DPadDown", 13, GamepadButton::DPadDown},
    {"DPadLeft", 14, GamepadButton::DPadLeft},
    {"DPadRight", 15, GamepadButton::DPadRight},
    {"Middle", 16, GamepadButton::Guide},
    {"BeyondTheLayout", 17, std::nullopt},
    {"Negative", -1, std::nullopt},
};

class StandardButtonTest : public ::testing::TestWithParam<StandardButtonCase> {};

TEST_P(StandardButtonTest, IsOursAtItsPlace)
{
  EXPECT_EQ(StandardGamepadButton(GetParam().Index), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Layout, StandardButtonTest, ::testing::ValuesIn(kButtons), CaseName());

TEST(StandardAxes, AreTheSticksLeftThenRight)
{
  EXPECT_EQ(StandardGamepadAxis(0), GamepadAxis::LeftX);
  EXPECT_EQ(StandardGamepadAxis(1), GamepadAxis::LeftY);
  EXPECT_EQ(StandardGamepadAxis(2), GamepadAxis::RightX);
  EXPECT_EQ(StandardGamepadAxis(3), GamepadAxis::RightY);
  EXPECT_EQ(StandardGamepadAxis(4), std::nullopt);
}

class WebGamepadsTest : public MachineTest {
 protected:
  bool Hand(const PageEvent& event, MachineTime now = 0)
  {
    return gamepads_.Handle(event, {.Now = now, .Typematic = typematic_, .Machine = M()});
  }
  std::vector<Keystroke> Taken()
  {
    std::vector<Keystroke> taken;
    while (const std::optional<Keystroke> stroke = PopKeystroke(M().Keyboard)) taken.push_back(*stroke);
    return taken;
  }
  TypematicState typematic_;
  WebGamepads gamepads_;
};

TEST_F(WebGamepadsTest, ButtonsAndTheStickGiveTheirKeys)
{
  EXPECT_TRUE(Hand(PadEvent(PageEventKind::GamepadButton, 9, 1)));  // Start
  EXPECT_FALSE(Hand(PadEvent(PageEventKind::GamepadButton, 9, 0)));
  EXPECT_TRUE(Hand(PadEvent(PageEventKind::GamepadButton, 14, 1)));  // the d-pad's left
  // The stick a little off the middle, then half way up and more.
  EXPECT_FALSE(Hand(PadEvent(PageEventKind::GamepadAxis, 0, 0.1F)));
  EXPECT_TRUE(Hand(PadEvent(PageEventKind::GamepadAxis, 1, -0.6F)));
  EXPECT_FALSE(Hand(PadEvent(PageEventKind::GamepadAxis, 1, -1.0F)));
  // A browser's value past the end counts as the end.
  EXPECT_FALSE(Hand(PadEvent(PageEventKind::GamepadAxis, 1, -1.5F)));
  EXPECT_EQ(Taken(), (std::vector<Keystroke>{KeystrokeForCharacter('P'), KeystrokeFor(NamedKey::Left),
                                             KeystrokeFor(NamedKey::Up)}));
  // Another layout's buttons and axes beyond the standard's give nothing.
  EXPECT_FALSE(Hand(PadEvent(PageEventKind::GamepadButton, 20, 1)));
  EXPECT_FALSE(Hand(PadEvent(PageEventKind::GamepadAxis, 9, 1)));
  EXPECT_EQ(Taken(), std::vector<Keystroke>{});
}

TEST_F(WebGamepadsTest, AControllerGoneLetsGoOfItsHeldStick)
{
  ASSERT_TRUE(Hand(PadEvent(PageEventKind::GamepadAxis, 0, 1.0F, 3), MsToNs(100)));
  EXPECT_EQ(NextTypematicRepeat(typematic_), TypematicRepeatTime(MsToNs(100), 0));
  EXPECT_FALSE(Hand(PadEvent(PageEventKind::GamepadGone, 0, 0, 3)));
  EXPECT_EQ(NextTypematicRepeat(typematic_), kForever);
  // Back under the same number, it starts from rest.
  EXPECT_TRUE(Hand(PadEvent(PageEventKind::GamepadAxis, 0, 1.0F, 3)));
}

}  // namespace
}  // namespace tolvar::testing
