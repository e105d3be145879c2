// The replay viewer that the window and the page share: which keys do
// what, what each command does from each state, how each wait goes on
// (paced, jumped or held), where a step stops, and what the title or the
// banner says.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

#include "host/common/replay_viewer.h"
#include "support/case_name.h"

namespace tolvar::testing {
namespace {

using Kind = ViewerCommand::Kind;
// Commands that carry no speed have 0 there, and the key test compares that field too.
constexpr ViewerCommand Do(Kind kind, int speed = 0) { return {kind, speed}; }

struct KeyCase {
  const char* Name;
  PhysicalKey Key;
  KeyModifiers Modifiers;
  // No value means that the viewer has no use for the key with these modifiers.
  std::optional<ViewerCommand> Expected;
};

// GoogleTest finds this through the namespace of its argument, so it must stay in the same
// namespace as KeyCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.Name; }

constexpr KeyModifiers kNone{};
constexpr KeyModifiers kShift{.Shift = true};
constexpr KeyModifiers kCtrl{.Ctrl = true};
constexpr KeyModifiers kAlt{.Alt = true};

// Keys are given by their place on the keyboard, so plus is the '=' key with Shift, and the same
// key without Shift does the same. Digits choose a power of two: 1 is once, 4 is 8 times and 6 is
// 32 times. Ctrl or Alt takes a key away from the viewer even when it has a command of its own.
const KeyCase kKeys[] = {
    {"SpacePauses", PhysicalKey::OfNamed(NamedKey::Space), kNone, Do(Kind::TogglePause)},
    {"PPauses", PhysicalKey::OfCharacter('p'), kNone, Do(Kind::TogglePause)},
    {"ThePauseKeyPauses", PhysicalKey::OfPauseBreak(), kNone, Do(Kind::TogglePause)},
    {"RightSteps", PhysicalKey::OfNamed(NamedKey::Right), kNone, Do(Kind::Step)},
    {"PeriodSteps", PhysicalKey::OfCharacter('.'), kNone, Do(Kind::Step)},
    {"UpIsFaster", PhysicalKey::OfNamed(NamedKey::Up), kNone, Do(Kind::Faster)},
    {"PlusIsFaster", PhysicalKey::OfCharacter('='), kShift, Do(Kind::Faster)},
    {"EqualsIsFaster", PhysicalKey::OfCharacter('='), kNone, Do(Kind::Faster)},
    {"KeypadPlusIsFaster", PhysicalKey::OfKeypad(KeypadKey::Plus), kNone, Do(Kind::Faster)},
    {"DownIsSlower", PhysicalKey::OfNamed(NamedKey::Down), kNone, Do(Kind::Slower)},
    {"MinusIsSlower", PhysicalKey::OfCharacter('-'), kNone, Do(Kind::Slower)},
    {"KeypadMinusIsSlower", PhysicalKey::OfKeypad(KeypadKey::Minus), kNone, Do(Kind::Slower)},
    {"OneIsOnce", PhysicalKey::OfCharacter('1'), kNone, Do(Kind::SetSpeed, 1)},
    {"FourIsEightTimes", PhysicalKey::OfCharacter('4'), kNone, Do(Kind::SetSpeed, 8)},
    {"SixIsThirtyTwoTimes", PhysicalKey::OfCharacter('6'), kNone, Do(Kind::SetSpeed, 32)},
    {"SevenIsNoSpeed", PhysicalKey::OfCharacter('7'), kNone, std::nullopt},
    {"ZeroIsNoSpeed", PhysicalKey::OfCharacter('0'), kNone, std::nullopt},
    {"SSkips", PhysicalKey::OfCharacter('s'), kNone, Do(Kind::ToggleSkip)},
    {"EscapeStops", PhysicalKey::OfNamed(NamedKey::Escape), kNone, Do(Kind::Stop)},
    {"QStops", PhysicalKey::OfCharacter('q'), kNone, Do(Kind::Stop)},
    {"EnterIsNone", PhysicalKey::OfNamed(NamedKey::Enter), kNone, std::nullopt},
    {"LeftIsNone", PhysicalKey::OfNamed(NamedKey::Left), kNone, std::nullopt},
    {"KeypadDigitsAreNone", PhysicalKey::OfKeypad(KeypadKey::Digit6), kNone, std::nullopt},
    {"WithCtrlNone", PhysicalKey::OfCharacter('q'), kCtrl, std::nullopt},
    {"WithAltNone", PhysicalKey::OfNamed(NamedKey::Space), kAlt, std::nullopt},
};

class ViewerKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(ViewerKeyTest, GivesItsCommand)
{
  const KeyCase& c = GetParam();
  const std::optional<ViewerCommand> command = ViewerCommandOfKey(c.Key, c.Modifiers);
  // This must stop the test on a mismatch: the comparisons below read c.Expected, which would be
  // empty if only the viewer gave a command.
  ASSERT_EQ(command.has_value(), c.Expected.has_value());
  if (command) {
    EXPECT_EQ(static_cast<int>(command->What), static_cast<int>(c.Expected->What));
    EXPECT_EQ(command->Speed, c.Expected->Speed);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, ViewerKeyTest, ::testing::ValuesIn(kKeys), CaseName());

constexpr ReplayViewState State(int speed, bool skip, ReplayPhase phase) { return {speed, skip, phase}; }
constexpr ReplayPhase kPlaying = ReplayPhase::Playing;
constexpr ReplayPhase kPaused = ReplayPhase::Paused;
constexpr ReplayPhase kStepping = ReplayPhase::Stepping;

struct CommandCase {
  const char* Name;
  ReplayViewState From;
  std::vector<ViewerCommand> Commands;
  ReplayViewState Expected;
  // What the last command's Apply returned. The results of the commands before it are not checked.
  bool LastChanged;
};

void PrintTo(const CommandCase& c, std::ostream* out) { *out << c.Name; }

// Apply returns true only if the state became another one, so a speed at its limit, the speed
// already set and a second step during a step all give false. Speeds run 1, 2, 4, 8, 16, 32, and
// five times Faster goes from the first to the last. Stop also gives false and leaves the state as
// it was: the host has to see that command and act on it itself.
const CommandCase kCommands[] = {
    {"PauseWhilePlaying", State(1, false, kPlaying), {Do(Kind::TogglePause)}, State(1, false, kPaused), true},
    {"PauseAgainGoesOn", State(4, false, kPaused), {Do(Kind::TogglePause)}, State(4, false, kPlaying), true},
    {"PauseDuringAStepGoesOn", State(2, false, kStepping), {Do(Kind::TogglePause)}, State(2, false, kPlaying), true},
    {"StepWhilePaused", State(1, false, kPaused), {Do(Kind::Step)}, State(1, false, kStepping), true},
    {"StepWhilePlaying", State(8, true, kPlaying), {Do(Kind::Step)}, State(8, true, kStepping), true},
    {"StepDuringAStepIsNoMore", State(1, false, kStepping), {Do(Kind::Step)}, State(1, false, kStepping), false},
    {"FasterDoubles", State(2, false, kPlaying), {Do(Kind::Faster)}, State(4, false, kPlaying), true},
    {"FasterToTheFastest",
     State(1, false, kPlaying),
     {Do(Kind::Faster), Do(Kind::Faster), Do(Kind::Faster), Do(Kind::Faster), Do(Kind::Faster)},
     State(32, false, kPlaying),
     true},
    {"FasterThanTheFastestStays", State(32, false, kPlaying), {Do(Kind::Faster)}, State(32, false, kPlaying), false},
    {"SlowerHalves", State(16, false, kPaused), {Do(Kind::Slower)}, State(8, false, kPaused), true},
    {"SlowerThanOnceStays", State(1, true, kPlaying), {Do(Kind::Slower)}, State(1, true, kPlaying), false},
    {"ASpeedChosen", State(1, false, kPlaying), {Do(Kind::SetSpeed, 16)}, State(16, false, kPlaying), true},
    {"TheSameSpeedChosenIsNoChange",
     State(4, false, kPlaying),
     {Do(Kind::SetSpeed, 4)},
     State(4, false, kPlaying),
     false},
    {"NoSuchSpeed", State(4, false, kPlaying), {Do(Kind::SetSpeed, 3)}, State(4, false, kPlaying), false},
    {"SkipOn", State(1, false, kPlaying), {Do(Kind::ToggleSkip)}, State(1, true, kPlaying), true},
    {"SkipOff", State(1, true, kPaused), {Do(Kind::ToggleSkip)}, State(1, false, kPaused), true},
    {"StopIsTheHosts", State(2, false, kPlaying), {Do(Kind::Stop)}, State(2, false, kPlaying), false},
    {"AfterTheEndNothing",
     State(2, false, ReplayPhase::Ended),
     {Do(Kind::TogglePause), Do(Kind::Step), Do(Kind::Faster), Do(Kind::ToggleSkip)},
     State(2, false, ReplayPhase::Ended),
     false},
};

class ViewerCommandTest : public ::testing::TestWithParam<CommandCase> {};

// A viewer in the case's state: made, then led there by commands.
ReplayViewer ViewerIn(const ReplayViewState& state)
{
  // Speed and skipping come from the constructor, which leaves the viewer playing. The phase can
  // only be reached by the calls below.
  ReplayViewer viewer(MsToNs(60'000), state.Speed, state.SkipIdle);
  switch (state.Phase) {
    case ReplayPhase::Playing: break;
    case ReplayPhase::Paused: viewer.Apply(Do(Kind::TogglePause)); break;
    case ReplayPhase::Stepping: viewer.Apply(Do(Kind::Step)); break;
    // End takes whether the replay ended as it should: true leads to Ended, false to OutOfStep.
    case ReplayPhase::Ended: viewer.End(true); break;
    case ReplayPhase::OutOfStep: viewer.End(false); break;
  }
  // Checks the starting point itself, so that a case which could not be set up fails here too and
  // not only in its result. It also catches a case with a speed that the constructor does not
  // accept.
  EXPECT_EQ(viewer.State(), state);
  return viewer;
}

TEST_P(ViewerCommandTest, LeavesTheViewerInItsState)
{
  const CommandCase& c = GetParam();
  ReplayViewer viewer = ViewerIn(c.From);
  bool changed = false;
  // Each result overwrites the one before, so only the last command's is left to compare with
  // LastChanged.
  for (const ViewerCommand& command : c.Commands) changed = viewer.Apply(command);
  EXPECT_EQ(viewer.State().Speed, c.Expected.Speed);
  EXPECT_EQ(viewer.State().SkipIdle, c.Expected.SkipIdle);
  // Phases are compared by their names, which makes a failure readable.
  EXPECT_EQ(ReplayPhaseName(viewer.State().Phase), ReplayPhaseName(c.Expected.Phase));
  EXPECT_EQ(changed, c.LastChanged);
}

INSTANTIATE_TEST_SUITE_P(Commands, ViewerCommandTest, ::testing::ValuesIn(kCommands), CaseName());

struct WaitCase {
  const char* Name;
  ReplayViewState State;
  // What the program waits for: a set time, or a key. Only a key's wait counts as idle time that
  // skipping may jump.
  WaitReason Reason;
  MachineTime Now;
  MachineTime End;
  ViewedWait Expected;
};

void PrintTo(const WaitCase& c, std::ostream* out) { *out << c.Name; }

// The phase decides first. Paused holds each wait, even with skipping on, and a step jumps each
// wait, even with skipping off. While playing, a wait is paced unless skipping is on, the wait is
// for a key and its end is still ahead. With Now and End both 100 there is nothing to jump, so
// that wait stays paced.
const WaitCase kWaits[] = {
    {"ATimedWaitIsPaced", State(1, false, kPlaying), WaitReason::Time, 100, 200, ViewedWait::Paced},
    {"AKeysWaitIsPacedWithoutSkip", State(8, false, kPlaying), WaitReason::Key, 100, 9000, ViewedWait::Paced},
    {"AKeysWaitIsJumpedWithSkip", State(1, true, kPlaying), WaitReason::Key, 100, 9000, ViewedWait::Jump},
    {"AKeyThereAlreadyIsNoWaitToJump", State(1, true, kPlaying), WaitReason::Key, 100, 100, ViewedWait::Paced},
    {"ATimedWaitIsPacedWithSkip", State(4, true, kPlaying), WaitReason::Time, 100, 9000, ViewedWait::Paced},
    {"PausedEveryWaitIsHeld", State(1, true, kPaused), WaitReason::Key, 100, 9000, ViewedWait::Hold},
    {"PausedATimedWaitIsHeld", State(1, false, kPaused), WaitReason::Time, 100, 200, ViewedWait::Hold},
    {"SteppingEveryWaitIsJumped", State(1, false, kStepping), WaitReason::Time, 100, 200, ViewedWait::Jump},
    {"SteppingAKeysWaitIsJumped", State(1, false, kStepping), WaitReason::Key, 100, 9000, ViewedWait::Jump},
};

class ViewerWaitTest : public ::testing::TestWithParam<WaitCase> {};

TEST_P(ViewerWaitTest, GoesOnAsTheStateAndTheWaitSay)
{
  const WaitCase& c = GetParam();
  ReplayViewer viewer = ViewerIn(c.State);
  // The viewer keeps this wait, and Wait then answers from it together with the current state.
  viewer.BeginWait(c.Reason, c.Now, c.End);
  EXPECT_EQ(static_cast<int>(viewer.Wait()), static_cast<int>(c.Expected));
}

INSTANTIATE_TEST_SUITE_P(Waits, ViewerWaitTest, ::testing::ValuesIn(kWaits), CaseName());

TEST(ViewerStepTest, AStepStopsAtTheNextPictureAndNotBefore)
{
  // Follows one step from start to end: pause, step, jump through the waits, stop at the picture,
  // then hold.
  ReplayViewer viewer(MsToNs(10'000));
  // Presented returns true only for the picture that completes a step, which tells the host that
  // the replay has now stopped.
  EXPECT_FALSE(viewer.Presented()) << "a picture while playing is no step's";
  viewer.Apply(Do(Kind::TogglePause));
  viewer.Apply(Do(Kind::Step));
  // The waits before the next picture all jump, the key's too.
  viewer.BeginWait(WaitReason::Time, 100, 200);
  EXPECT_EQ(viewer.Wait(), ViewedWait::Jump);
  viewer.BeginWait(WaitReason::Key, 200, 5000);
  EXPECT_EQ(viewer.Wait(), ViewedWait::Jump);
  // Only the picture ends the step. The two waits jumped before it left the phase at Stepping.
  EXPECT_TRUE(viewer.Presented());
  EXPECT_EQ(viewer.State().Phase, ReplayPhase::Paused);
  // The step is used up: the same kind of timed wait that was jumped a moment ago is now held.
  viewer.BeginWait(WaitReason::Time, 5000, 5010);
  EXPECT_EQ(viewer.Wait(), ViewedWait::Hold);
  EXPECT_FALSE(viewer.Presented()) << "one picture a step";
}

TEST(ViewerStepTest, ACommandDuringAWaitChangesHowItGoesOn)
{
  ReplayViewer viewer(MsToNs(10'000));
  // The wait is begun once, and each Wait below is about this same one. The answer is worked out
  // anew at each call, so a host that asks again after a command follows the change in the middle
  // of a wait.
  viewer.BeginWait(WaitReason::Key, 100, 5000);
  EXPECT_EQ(viewer.Wait(), ViewedWait::Paced);
  viewer.Apply(Do(Kind::ToggleSkip));
  EXPECT_EQ(viewer.Wait(), ViewedWait::Jump);
  viewer.Apply(Do(Kind::TogglePause));
  // Skipping is still on here, but the pause comes before it.
  EXPECT_EQ(viewer.Wait(), ViewedWait::Hold);
}

TEST(ViewerStepTest, AnUnknownSpeedToStartWithIsOnce)
{
  // 3 is not one of the speeds, so the constructor falls back to 1. That differs from the SetSpeed
  // command, which ignores such a speed and keeps the current one.
  EXPECT_EQ(ReplayViewer(0, 3).State().Speed, 1);
  EXPECT_EQ(ReplayViewer(0, 16, true).State(), State(16, true, kPlaying));
}

struct TextCase {
  const char* Name;
  ReplayViewState State;
  MachineTime Now;
  MachineTime Length;
  const char* Expected;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.Name; }

// Whole seconds as machine time, which counts nanoseconds.
constexpr MachineTime Seconds(MachineTime s) { return MsToNs(s * 1000); }

// The parts come in a fixed order: speed, skipping, paused, then the time. After the end the speed
// and the skipping are left out, even if they are set. Times are cut to whole seconds, so 5.999 s
// shows as 0:05. Hours appear only when there are any, and the minutes then take two digits: 3723
// s is 3600 + 2 * 60 + 3, shown as 1:02:03, while 1323 s is 22:03.
const TextCase kTexts[] = {
    {"AtTheStart", State(1, false, kPlaying), 0, Seconds(83), "Replay 1\u00d7, 0:00 of 1:23"},
    {"SecondsCutNotRounded", State(4, false, kPlaying), Seconds(5) + MsToNs(999), Seconds(83),
     "Replay 4\u00d7, 0:05 of 1:23"},
    {"Skipping", State(8, true, kPlaying), Seconds(62), Seconds(1323), "Replay 8\u00d7, skipping idle, 1:02 of 22:03"},
    {"Paused", State(2, false, kPaused), Seconds(10), Seconds(600), "Replay 2\u00d7, paused, 0:10 of 10:00"},
    {"SteppingShowsAsPaused", State(2, true, kStepping), Seconds(10), Seconds(600),
     "Replay 2\u00d7, skipping idle, paused, 0:10 of 10:00"},
    {"Ended", State(32, true, ReplayPhase::Ended), Seconds(1323), Seconds(1323), "Replay ended, 22:03 of 22:03"},
    {"OutOfStep", State(1, false, ReplayPhase::OutOfStep), Seconds(185), Seconds(1323),
     "Replay out of step, 3:05 of 22:03"},
    {"Hours", State(16, false, kPlaying), Seconds(3723), Seconds(36000), "Replay 16\u00d7, 1:02:03 of 10:00:00"},
};

class ViewerTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(ViewerTextTest, SaysTheSpeedTheStateAndTheTime)
{
  const TextCase& c = GetParam();
  // The banner is made from the state and the two times alone, so no viewer has to be led into the
  // state first.
  EXPECT_EQ(ReplayBanner(c.State, c.Now, c.Length), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, ViewerTextTest, ::testing::ValuesIn(kTexts), CaseName());

}  // namespace
}  // namespace tolvar::testing
