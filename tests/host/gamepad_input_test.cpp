// Controllers as keys: a table of the raw changes a host hands over
// against the keystrokes the machine's buffer then holds, and the repeat
// that a held button or stick shares with the keyboard.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "host/common/gamepad_input.h"
#include "host/common/paced_wait.h"
#include "keys/key_names.h"
#include "machine/keyboard.h"
#include "support/case_name.h"
#include "support/machine_fixture.h"

namespace tolvar::testing {
namespace {

using enum GamepadButton;

// Feeds raw controller changes to a GamepadInput and checks two results: the keystrokes left in
// the machine's keyboard buffer, and the repeat held in a TypematicState. A Change goes in as a
// Button or an Axis call, together with a KeyDelivery that carries the time, the typematic state
// and the machine. The table tests run a whole case at time 0 on a fresh GamepadInput, then drain
// the buffer. The repeat tests keep one GamepadInput and give each change its own time, because
// what is held must last from one call to the next.
struct Change {
  int Pad = 1;
  std::optional<GamepadButton> Button;  // down (Value 1) or up (0); else an axis
  GamepadAxis Axis = GamepadAxis::LeftX;
  std::int32_t Value = 0;
};

Change Down(GamepadButton button, int pad = 1) { return {pad, button, {}, 1}; }
Change Up(GamepadButton button, int pad = 1) { return {pad, button, {}, 0}; }
// The empty Button is what sends this change to Axis instead of Button; there Value is the
// position of the axis, not down or up.
Change Moved(GamepadAxis axis, std::int32_t value, int pad = 1) { return {pad, std::nullopt, axis, value}; }
std::vector<Change> Tapped(GamepadButton button) { return {Down(button), Up(button)}; }

Keystroke Char(char c) { return KeystrokeForCharacter(static_cast<std::uint8_t>(c)); }
Keystroke Named(NamedKey key) { return KeystrokeFor(key); }

// Expected lists the strokes in the order they leave the buffer. An empty list also means that no
// change may report a pressed key.
struct ChangesCase {
  const char* Name;
  std::vector<Change> Changes;
  std::vector<Keystroke> Expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const ChangesCase& c, std::ostream* out) { *out << c.Name; }

// Lets a case mix the pairs from Tapped with braced lists of single changes, keeping their order.
std::vector<Change> Joined(std::initializer_list<std::vector<Change>> parts)
{
  std::vector<Change> all;
  for (const std::vector<Change>& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Only the stick axes get short names. A using enum for GamepadAxis would clash with
// GamepadButton, since both have a LeftTrigger and a RightTrigger.
constexpr GamepadAxis LeftX = GamepadAxis::LeftX;
constexpr GamepadAxis LeftY = GamepadAxis::LeftY;
constexpr GamepadAxis RightX = GamepadAxis::RightX;
constexpr GamepadAxis RightY = GamepadAxis::RightY;

// In TheStickTurnedGivesTheNewDirection, X 30000 gives Right. Y -20000 and then -30000 bring the
// stick only to the diagonal, which still holds Right; X falling to 5000 leaves it pointing up, so
// Up follows. AStickShyOfHalfWay lies about 16125 out, short of the 16383 that takes a direction.
const ChangesCase kCases[] = {
    {"EachButtonGivesItsKey",
     Joined({Tapped(A), Tapped(B), Tapped(LeftShoulder), Tapped(RightShoulder), Tapped(Back), Tapped(Start), Tapped(Y),
             Tapped(X)}),
     {Char('S'), Char('B'), Char('C'), Char('C'), Char('D'), Char('P'), Named(NamedKey::Enter),
      Named(NamedKey::Backspace)}},
    {"TheDPadGivesTheArrows",
     Joined({Tapped(DPadUp), Tapped(DPadDown), Tapped(DPadLeft), Tapped(DPadRight)}),
     {Named(NamedKey::Up), Named(NamedKey::Down), Named(NamedKey::Left), Named(NamedKey::Right)}},
    {"AButtonGivesItsKeyOnceWhileItIsDown", {Down(A), Down(A), Up(A), Up(A)}, {Char('S')}},
    {"AButtonAgainGivesItAgain", Joined({Tapped(Start), Tapped(Start)}), {Char('P'), Char('P')}},
    {"GuideTheStickButtonsAndTheTriggersGiveNothing",
     Joined({Tapped(Guide),
             Tapped(LeftStick),
             Tapped(RightStick),
             Tapped(LeftTrigger),
             Tapped(RightTrigger),
             {Moved(GamepadAxis::LeftTrigger, kGamepadAxisFull), Moved(GamepadAxis::RightTrigger, kGamepadAxisFull)}}),
     {}},
    {"TheStickGivesOneArrowADirection",
     {Moved(LeftX, -20000), Moved(LeftX, -26000), Moved(LeftX, -32768), Moved(LeftY, 4000), Moved(LeftY, -6000)},
     {Named(NamedKey::Left)}},
    {"TheStickBackInTheMiddleAndOutAgainGivesItAgain",
     {Moved(LeftY, 30000), Moved(LeftY, 0), Moved(LeftY, 30000)},
     {Named(NamedKey::Down), Named(NamedKey::Down)}},
    {"TheStickTurnedGivesTheNewDirection",
     {Moved(LeftX, 30000), Moved(LeftY, -20000), Moved(LeftY, -30000), Moved(LeftX, 5000)},
     {Named(NamedKey::Right), Named(NamedKey::Up)}},
    {"TheStickThroughTheMiddleToTheOtherSide",
     {Moved(LeftX, 30000), Moved(LeftX, 0), Moved(LeftX, -30000)},
     {Named(NamedKey::Right), Named(NamedKey::Left)}},
    {"AStickShyOfHalfWayGivesNothing", {Moved(LeftX, 16000), Moved(LeftY, 2000)}, {}},
    {"TheRightStickSteersNothing", {Moved(RightX, -32768), Moved(RightY, 32767)}, {}},
    {"TwoControllersEachTheirOwnStick",
     {Moved(LeftX, -30000, 1), Moved(LeftX, -30000, 2), Moved(LeftX, -31000, 1)},
     {Named(NamedKey::Left), Named(NamedKey::Left)}},
    {"TwoControllersEachTheirOwnButtons",
     {Down(A, 1), Down(A, 2), Up(A, 1), Down(A, 1)},
     {Char('S'), Char('S'), Char('S')}},
};

class GamepadChangesTest : public MachineTest, public ::testing::WithParamInterface<ChangesCase> {
 protected:
  // Hands over each change at machine time 0; true when one pressed a key.
  bool HandOver(GamepadInput& input, const std::vector<Change>& changes)
  {
    bool pressed = false;
    for (const Change& change : changes) {
      const KeyDelivery to{.Now = 0, .Typematic = typematic_, .Machine = M()};
      // The |= makes the call for every change, even after one has pressed a key; a
      // short-circuiting || would skip the rest of the case.
      pressed |= change.Button ? input.Button(change.Pad, *change.Button, change.Value != 0, to)
                               : input.Axis(change.Pad, change.Axis, change.Value, to);
    }
    return pressed;
  }
  // Popping empties the buffer, so a second call returns only what arrived since the first.
  std::vector<Keystroke> Taken()
  {
    std::vector<Keystroke> taken;
    while (const std::optional<Keystroke> stroke = PopKeystroke(M().Keyboard)) taken.push_back(*stroke);
    return taken;
  }
  // One repeat for all pads. It lives outside GamepadInput so that a test can also hand it to
  // StartTypematic for a keyboard key.
  TypematicState typematic_;
};

TEST_P(GamepadChangesTest, GiveTheirKeys)
{
  const ChangesCase& c = GetParam();
  GamepadInput input;
  // HandOver has to run before Taken, which reads the strokes it leaves. Its result must be true
  // exactly when the case expects a stroke.
  EXPECT_EQ(HandOver(input, c.Changes), !c.Expected.empty());
  EXPECT_EQ(Taken(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, GamepadChangesTest, ::testing::ValuesIn(kCases), CaseName());

// Borrows the machine, typematic_ and Taken from the table's fixture. Its tests are TEST_F and
// have no parameter, so they must not call GetParam.
class GamepadRepeatTest : public GamepadChangesTest {
 protected:
  // Hands over one change at the given time and tells whether it pressed a key. Tests that want
  // the repeats in the buffer call HandOverRepeats themselves.
  bool At(MachineTime now, const Change& change)
  {
    const KeyDelivery to{.Now = now, .Typematic = typematic_, .Machine = M()};
    return change.Button ? input_.Button(change.Pad, *change.Button, change.Value != 0, to)
                         : input_.Axis(change.Pad, change.Axis, change.Value, to);
  }
  GamepadInput input_;
};

TEST_F(GamepadRepeatTest, AHeldButtonRepeatsAtTheTypematicRateUntilLetGo)
{
  ASSERT_TRUE(At(MsToNs(100), Down(X)));
  EXPECT_EQ(NextTypematicRepeat(typematic_), TypematicRepeatTime(MsToNs(100), 0));
  // 500 ms, then 10.9 a second: the press and repeats 0 to 4 by one second.
  EXPECT_TRUE(HandOverRepeats(typematic_, MsToNs(1000), M()));
  // The press is at 100 ms, the first repeat at 600, and the next ones about 92 ms apart: 692,
  // 783, 875 and 967. The one after, near 1059, is past the limit, which makes six strokes.
  EXPECT_EQ(Taken(), std::vector<Keystroke>(6, Named(NamedKey::Backspace)));
  EXPECT_FALSE(At(MsToNs(1000), Up(X)));
  EXPECT_EQ(NextTypematicRepeat(typematic_), kForever);
}

TEST_F(GamepadRepeatTest, AHeldStickRepeatsItsArrowAndWanderingWithinItKeepsTheRepeatsTimes)
{
  ASSERT_TRUE(At(0, Moved(GamepadAxis::LeftY, -30000)));
  EXPECT_FALSE(At(MsToNs(300), Moved(GamepadAxis::LeftX, 9000)));
  EXPECT_FALSE(At(MsToNs(400), Moved(GamepadAxis::LeftY, -20000)));
  // Still counted from the press at 0: the moves at 300 and 400 ms stayed within Up, so they
  // neither pressed a key nor restarted the delay.
  EXPECT_EQ(NextTypematicRepeat(typematic_), TypematicRepeatTime(0, 0));
  EXPECT_TRUE(HandOverRepeats(typematic_, MsToNs(600), M()));
  // The press at 0 and the repeats at 500 and about 592 ms; the next would come near 683, after
  // the 600 asked for.
  EXPECT_EQ(Taken(), std::vector<Keystroke>(3, Named(NamedKey::Up)));
  // Turned: the new arrow repeats from its own moment.
  ASSERT_TRUE(At(MsToNs(700), Moved(GamepadAxis::LeftX, 32767)));
  // X 32767 against Y -20000 is about 59° away from up, beyond the 55° to which a held direction
  // is kept, so the stick now holds Right.
  EXPECT_EQ(NextTypematicRepeat(typematic_), TypematicRepeatTime(MsToNs(700), 0));
  // Y returning to rest leaves the stick fully right, so nothing new is pressed; only X returning
  // as well ends the repeat.
  EXPECT_FALSE(At(MsToNs(800), Moved(GamepadAxis::LeftY, 0)));
  EXPECT_FALSE(At(MsToNs(800), Moved(GamepadAxis::LeftX, 0)));
  EXPECT_EQ(NextTypematicRepeat(typematic_), kForever);
}

TEST_F(GamepadRepeatTest, ButtonsAndKeysShareOneRepeatAsKeysOfOneKeyboard)
{
  // A key of the keyboard held (the host's number 30 for it): a button
  // pressed ends its repeat, and the key's release leaves the button's.
  StartTypematic(typematic_, 30, Char('a'), 0);
  ASSERT_TRUE(At(MsToNs(200), Down(DPadLeft)));
  ReleaseTypematic(typematic_, 30);
  // The repeat belongs to the last key pressed. Releasing number 30 must not end it, since the
  // button took it over at 200 ms.
  EXPECT_EQ(NextTypematicRepeat(typematic_), TypematicRepeatTime(MsToNs(200), 0));
  EXPECT_EQ(typematic_.Stroke, Named(NamedKey::Left));
  // Another button pressed takes the repeat; the first one let go leaves it.
  ASSERT_TRUE(At(MsToNs(300), Down(Y)));
  EXPECT_FALSE(At(MsToNs(350), Up(DPadLeft)));
  EXPECT_EQ(typematic_.Stroke, Named(NamedKey::Enter));
  EXPECT_EQ(NextTypematicRepeat(typematic_), TypematicRepeatTime(MsToNs(300), 0));
  // And a key pressed on the keyboard takes it from the button.
  StartTypematic(typematic_, 31, Char('b'), MsToNs(400));
  // Y lost the repeat to key 31 at 400 ms, so letting it go must leave both the stroke and Held as
  // they are.
  EXPECT_FALSE(At(MsToNs(450), Up(Y)));
  EXPECT_EQ(typematic_.Stroke, Char('b'));
  EXPECT_TRUE(typematic_.Held);
}

TEST_F(GamepadRepeatTest, AControllerGoneLetsGoOfWhatItHeldAndOnlyThat)
{
  ASSERT_TRUE(At(0, Moved(GamepadAxis::LeftX, -30000, 4)));
  input_.Gone(4, typematic_);
  // No release arrives from a controller that has gone; without Gone ending the repeat, Left would
  // go on for ever.
  EXPECT_EQ(NextTypematicRepeat(typematic_), kForever);

  ASSERT_TRUE(At(MsToNs(100), Down(B, 5)));
  input_.Gone(6, typematic_);  // one never seen
  // Pad 4 is already gone. Neither this call nor the one for the unknown pad 6 may touch the
  // repeat that pad 5 holds.
  input_.Gone(4, typematic_);
  EXPECT_EQ(NextTypematicRepeat(typematic_), TypematicRepeatTime(MsToNs(100), 0));
  // Throws away the strokes of pad 4's stick and pad 5's button, so that the last check sees only
  // the new arrow.
  Taken();

  // Pad 5 has the place pad 4 had: its stick starts from rest, not held
  // to the left as pad 4's was.
  ASSERT_TRUE(At(MsToNs(200), Moved(GamepadAxis::LeftX, -30000, 5)));
  EXPECT_EQ(Taken(), std::vector<Keystroke>{Named(NamedKey::Left)});
}

TEST_F(GamepadRepeatTest, ATriggerGivesItsKeyOnceHeldWhenTheSettingsGiveItOne)
{
  GamepadMapping mapping = DefaultGamepadMapping();
  mapping.KeyOf(LeftTrigger) = Named(NamedKey::Enter);
  // Replaces the whole input, held state included, so it comes before the first change.
  input_ = GamepadInput(mapping);
  // 12000 is short of half way (16383) and does not press. After 20000 has pressed the trigger,
  // the same 12000 keeps it held, being above the 30 % point at 9830; 9000 lets it go.
  EXPECT_FALSE(At(0, Moved(GamepadAxis::LeftTrigger, 12000)));
  ASSERT_TRUE(At(0, Moved(GamepadAxis::LeftTrigger, 20000)));
  EXPECT_FALSE(At(0, Moved(GamepadAxis::LeftTrigger, 12000)));
  EXPECT_TRUE(typematic_.Held);
  EXPECT_FALSE(At(0, Moved(GamepadAxis::LeftTrigger, 9000)));
  EXPECT_FALSE(typematic_.Held);
  ASSERT_TRUE(At(0, Moved(GamepadAxis::LeftTrigger, 32767)));
  // One stroke for the push to 20000 and one for the push to 32767 after the release; the moves
  // between them add none.
  EXPECT_EQ(Taken(), std::vector<Keystroke>(2, Named(NamedKey::Enter)));
}

}  // namespace
}  // namespace tolvar::testing
