// The menu and the information screen, through the whole program on the
// headless host: what the display shows, and when.
#include <gtest/gtest.h>

#include "datafile/layout.h"
#include "machine/retrace.h"
#include "machine/timer_chip.h"
#include "support/case_name.h"
#include "support/pattern_data_file.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

// Plays scripted keystrokes through whole runs of the program and compares what the display showed
// at chosen moments with pictures cut from the pattern data file. The fixture writes that file
// into a directory of its own and keeps the expected palettes and pixels. Run passes on a script
// with two optional callbacks: one schedules work on the host before the run, the other looks at
// the machine after it. Samples must be scheduled in the first callback and can be read once Run
// has returned. Script waits add up from the start of the run, so the sample times are chosen to
// fall between keys.
Palette PaletteAt(const std::string& file, std::uint32_t offset)
{
  Palette pal;
  std::copy_n(file.begin() + offset, kPaletteBytes, pal.begin());
  return pal;
}

// The palette after `frames` steps of a fade from black.
Palette Risen(const Palette& target, int frames)
{
  Palette pal;
  // Each register climbs one a step and stops at its own target: a target of 40 is 10 after 10
  // frames and stays 40 from frame 40 on, while a target of 5 is finished after 5.
  for (int i = 0; i < kPaletteBytes; ++i) pal[i] = static_cast<std::uint8_t>(std::min<int>(target[i], frames));
  return pal;
}

struct Sample {
  Palette Dac;
  std::string Screen;
  bool KeyboardEmpty;
};

// Records what the display shows at the given times.
class Sampler {
 public:
  // The callback runs later, during the run, and holds this, so the sampler must outlive the run.
  // A second request for the same time overwrites the first sample.
  void At(HeadlessHost& host, MachineTime t)
  {
    host.At(t, [this, t](MachineLink& link) {
      const DisplayFrame frame = link.Display();
      // The screen is copied into a string so that it outlives the frame and compares directly
      // with a substring of the data file.
      samples_[t] = {frame.Dac, std::string(frame.Screen.begin(), frame.Screen.end()), link.KeystrokesWaiting() == 0};
    });
  }
  // Throws for a time that was not sampled, for instance because the run ended before it, so a
  // missing sample cannot pass as a blank one.
  const Sample& operator[](MachineTime t) const { return samples_.at(t); }

 private:
  std::map<MachineTime, Sample> samples_;
};

// GoogleTest builds a new fixture for each test, so a test that spoils its data file leaves the
// others alone.
class MenuTest : public ::testing::Test {
 protected:
  MenuTest()
  {
    WritePatternDataFile(dir_ / "TOLVAR.DAT");
    file_ = PatternDataFile();
    menuPalette_ = PaletteAt(file_, 0);
    infoPalette_ = PaletteAt(file_, InformationPictureOffset);
    // A picture is stored as 768 palette bytes followed by 64,000 pixels, 320 by 200, hence the
    // skip of 768 from its offset.
    menuPicture_ = file_.substr(768, 64'000);
    infoPicture_ = file_.substr(InformationPictureOffset + 768, 64'000);
  }

  ProgramRun Run(const std::string& script, std::function<void(HeadlessHost&)> prepare = {},
                 std::function<void(Machine&)> inspect = {})
  {
    RunSetup setup;
    setup.Prepare = [&](HeadlessHost& host, Machine&) {
      // Calling an empty std::function throws, and most tests of this fixture leave out one
      // callback or the other.
      if (prepare) prepare(host);
    };
    setup.Inspect = inspect;
    return RunProgramIn(dir_.Path(), script, setup);
  }

  TempDir dir_;
  std::string file_;
  Palette menuPalette_, infoPalette_;
  std::string menuPicture_, infoPicture_;
  Sampler sampler_;
};

// Each sample is taken one millisecond into its frame, after that frame's palette step. Frame 0 is
// still black and frame n shows n steps. Going on to frame 65 also checks that the palette stays
// put once the fade is over.
TEST_F(MenuTest, TheMenuRisesFromBlackInSixtyFourFrames)
{
  const ProgramRun run = Run("wait 2000\nkey d\n", [&](HeadlessHost& host) {
    for (int frame = 0; frame <= 65; ++frame) sampler_.At(host, FrameStart(frame) + kNsPerMs);
  });
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(sampler_[FrameStart(0) + kNsPerMs].Dac, BlackPalette);
  for (int frame = 1; frame <= 65; ++frame) {
    EXPECT_EQ(sampler_[FrameStart(frame) + kNsPerMs].Dac, Risen(menuPalette_, frame)) << frame;
    EXPECT_EQ(sampler_[FrameStart(frame) + kNsPerMs].Screen, menuPicture_);
  }
}

// C comes at 1000 ms, Up at 4000 and D at 6000, so the samples at 3900 and 5900 show the state
// just before the next key. Up must bring the menu back and leave nothing of itself in the
// keyboard for the menu to read.
TEST_F(MenuTest, InformationUntilAnyKeyWhichIsTakenWhole)
{
  Palette endDac{};
  const ProgramRun run = Run(
      "wait 1000\nkey c\nwait 3000\nkey Up\nwait 2000\nkey d\n",
      [&](HeadlessHost& host) {
        sampler_.At(host, MsToNs(3900));
        sampler_.At(host, MsToNs(5900));
      },
      [&](Machine& machine) { endDac = machine.Dac.Registers; });
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(sampler_[MsToNs(3900)].Screen, infoPicture_);
  EXPECT_EQ(sampler_[MsToNs(3900)].Dac, infoPalette_);
  EXPECT_EQ(sampler_[MsToNs(5900)].Screen, menuPicture_);
  EXPECT_EQ(sampler_[MsToNs(5900)].Dac, menuPalette_);
  EXPECT_TRUE(sampler_[MsToNs(5900)].KeyboardEmpty);
  EXPECT_EQ(endDac, BlackPalette);  // D faded the menu out
}

// C, B and S each act at a menu that has finished fading in, so this fails if they are held over
// until then. At 3000 ms the menu must be standing at its full palette, with D only due at 3100.
TEST_F(MenuTest, KeysTypedWhileTheMenuFadesInAreDropped)
{
  const ProgramRun run =
      Run("wait 100\nkey c b s\nwait 3000\nkey d\n", [&](HeadlessHost& host) { sampler_.At(host, MsToNs(3000)); });
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(sampler_[MsToNs(3000)].Screen, menuPicture_);
  EXPECT_EQ(sampler_[MsToNs(3000)].Dac, menuPalette_);
}

struct DuringFadeCase {
  const char* Name;
  const char* During;  // the wait after C
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case by name in
// failure messages instead of dumping its bytes.
void PrintTo(const DuringFadeCase& c, std::ostream* out) { *out << c.Name; }

class MenuKeyDuringFadeTest : public MenuTest, public ::testing::WithParamInterface<DuringFadeCase> {};

// Unlike keys typed while the menu first fades in, a key typed during these fades is kept. The
// information still comes in completely, at frame pressed + 128, and the very next frame is
// already one step down.
TEST_P(MenuKeyDuringFadeTest, AKeyTypedDuringTheFadesEndsTheInformationAsSoonAsItIsIn)
{
  const std::int64_t pressed = FrameAt(MsToNs(1000));
  // The menu fades out in the 64 frames after C, the information in the next 64.
  const MachineTime infoIn = FrameStart(pressed + 128) + kNsPerMs;
  const MachineTime oneStepOut = FrameStart(pressed + 129) + kNsPerMs;
  const ProgramRun run =
      Run(std::string("wait 1000\nkey c\n") + GetParam().During + "key x\nwait 4000\nkey d\n", [&](HeadlessHost& host) {
        sampler_.At(host, infoIn);
        sampler_.At(host, oneStepOut);
        // The menu is back before D is due, at 5500 ms in one case and 6200 in the other.
        sampler_.At(host, MsToNs(4900));
      });
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(sampler_[infoIn].Dac, infoPalette_);
  EXPECT_NE(sampler_[oneStepOut].Dac, infoPalette_);  // fading straight out
  EXPECT_EQ(sampler_[oneStepOut].Screen, infoPicture_);
  EXPECT_EQ(sampler_[MsToNs(4900)].Screen, menuPicture_);
  EXPECT_EQ(sampler_[MsToNs(4900)].Dac, menuPalette_);
}

INSTANTIATE_TEST_SUITE_P(Fades, MenuKeyDuringFadeTest,
                         ::testing::Values(DuringFadeCase{"TheMenuFadingOut", "wait 500\n"},
                                           DuringFadeCase{"TheInformationFadingIn", "wait 1200\n"}),
                         CaseName());

struct MenuKeyCase {
  const char* Name;
  const char* Key;  // as the script names it
  // True if the palette must have left the menu's colours 400 ms after the key.
  bool Acts;
};
void PrintTo(const MenuKeyCase& c, std::ostream* out) { *out << c.Name; }

class MenuKeyTest : public MenuTest, public ::testing::WithParamInterface<MenuKeyCase> {};

// D is not among the cases because it ends the run; MenuLeaveTest covers it.
TEST_P(MenuKeyTest, WhichKeysActAtTheMenu)
{
  const MenuKeyCase& c = GetParam();
  Sampler sampler;
  const ProgramRun run = Run(std::string("wait 1000\nkey ") + c.Key + "\nwait 3000\nkey d\n",
                             [&](HeadlessHost& host) { sampler.At(host, MsToNs(1400)); });
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(sampler[MsToNs(1400)].Dac != menuPalette_, c.Acts);
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuKeyTest,
                         ::testing::Values(MenuKeyCase{"UpperB", "B", true}, MenuKeyCase{"LowerB", "b", true},
                                           MenuKeyCase{"UpperC", "C", true}, MenuKeyCase{"LowerC", "c", true},
                                           MenuKeyCase{"UpperS", "S", true}, MenuKeyCase{"LowerS", "s", true},
                                           MenuKeyCase{"LowerX", "x", false}, MenuKeyCase{"UpperE", "E", false},
                                           MenuKeyCase{"Escape", "Escape", false}, MenuKeyCase{"Enter", "Enter", false},
                                           MenuKeyCase{"Space", "Space", false}, MenuKeyCase{"Up", "Up", false},
                                           MenuKeyCase{"F1", "F1", false}, MenuKeyCase{"CtrlBreak", "CtrlBreak", false},
                                           MenuKeyCase{"Code200", "code:200", false},
                                           // An extended key whose scan code is 'd' in ASCII.
                                           MenuKeyCase{"ExtendedWithScan32", "scan:32", false}),
                         CaseName());

struct LeaveKeyCase {
  const char* Name;
  const char* Key;
};
void PrintTo(const LeaveKeyCase& c, std::ostream* out) { *out << c.Name; }

class MenuLeaveTest : public MenuTest, public ::testing::WithParamInterface<LeaveKeyCase> {};

// The count starts at 0, so the last check passes only if the machine was inspected and its timer
// is back at the standard rate.
TEST_P(MenuLeaveTest, DLeavesInEitherCase)
{
  std::uint32_t timerCount = 0;
  const ProgramRun run = Run(std::string("wait 1000\nkey ") + GetParam().Key + "\n", {},
                             [&](Machine& machine) { timerCount = machine.Timer.Count; });
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Console, "");
  EXPECT_EQ(timerCount, kStandardTimerCount);
}

INSTANTIATE_TEST_SUITE_P(Keys, MenuLeaveTest,
                         ::testing::Values(LeaveKeyCase{"LowerD", "d"}, LeaveKeyCase{"UpperD", "D"}), CaseName());

struct SpoiledFileCase {
  const char* Name;
  std::function<void(const std::filesystem::path&)> Spoil;
  // Both the exit status and the number in the runtime error message.
  int Status;
};
void PrintTo(const SpoiledFileCase& c, std::ostream* out) { *out << c.Name; }

class MenuSpoiledFileTest : public MenuTest, public ::testing::WithParamInterface<SpoiledFileCase> {};

// The file is spoiled at 500 ms, when start-up has accepted it and the menu is running, and C
// follows at 1000. The failure shows that the information screen goes back to the file. The run
// must still end in text mode with the standard timer.
TEST_P(MenuSpoiledFileTest, ADataFileThatGoesBadWhileTheMenuRunsStopsTheInformationScreen)
{
  const SpoiledFileCase& c = GetParam();
  VideoMode mode = VideoMode::Graphics320x200;
  std::uint32_t timerCount = 0;
  const ProgramRun run = Run(
      "wait 1000\nkey c\nwait 3000\nkey d\n",
      [&](HeadlessHost& host) { host.At(MsToNs(500), [&](MachineLink&) { c.Spoil(dir_ / "TOLVAR.DAT"); }); },
      [&](Machine& machine) {
        mode = machine.Video.Mode;
        timerCount = machine.Timer.Count;
      });
  EXPECT_EQ(run.Status, c.Status);
  char expected[32];
  // The number is padded to three digits, so status 2 gives "Runtime error 002 at ". What follows
  // "at " is left out of the comparison, but printed on failure.
  std::snprintf(expected, sizeof expected, "Runtime error %03d at ", c.Status);
  EXPECT_TRUE(run.Console.starts_with(expected)) << run.Console;
  EXPECT_EQ(mode, VideoMode::Text80x25);
  EXPECT_EQ(timerCount, kStandardTimerCount);
}

INSTANTIATE_TEST_SUITE_P(
    Spoiled, MenuSpoiledFileTest,
    ::testing::Values(SpoiledFileCase{"Removed", [](const std::filesystem::path& p) { std::filesystem::remove(p); }, 2},
                      SpoiledFileCase{"ReadOnly", [](const std::filesystem::path& p) { MakeReadOnly(p); }, 5},
                      SpoiledFileCase{"CutShort",
                                      [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 250'000); },
                                      100}),
    CaseName());

}  // namespace
}  // namespace tolvar::testing
