// The menu and the information screen, through the whole program on the
// headless host: what the display shows, and when.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "datafile/layout.h"
#include "machine/retrace.h"
#include "machine/timer_chip.h"
#include "support/pattern_data_file.h"
#include "support/program_run.h"
#include "support/temp_dir.h"

namespace tolvar::testing {
namespace {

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
  void At(HeadlessHost& host, MachineTime t)
  {
    host.At(t, [this, t](MachineLink& link) {
      const DisplayFrame frame = link.Display();
      samples_[t] = {frame.Dac, std::string(frame.Screen.begin(), frame.Screen.end()), link.KeystrokesWaiting() == 0};
    });
  }
  const Sample& operator[](MachineTime t) const { return samples_.at(t); }

 private:
  std::map<MachineTime, Sample> samples_;
};

class MenuTest : public ::testing::Test {
 protected:
  MenuTest()
  {
    WritePatternDataFile(dir_ / "TOLVAR.DAT");
    file_ = PatternDataFile();
    menuPalette_ = PaletteAt(file_, 0);
    infoPalette_ = PaletteAt(file_, InformationPictureOffset);
    menuPicture_ = file_.substr(768, 64'000);
    infoPicture_ = file_.substr(InformationPictureOffset + 768, 64'000);
  }

  ProgramRun Run(const std::string& script, std::function<void(HeadlessHost&)> prepare = {},
                 std::function<void(Machine&)> inspect = {})
  {
    RunSetup setup;
    setup.Prepare = [&](HeadlessHost& host, Machine&) {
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

const MachineTime kMs = kNsPerMs;

TEST_F(MenuTest, TheMenuRisesFromBlackInSixtyFourFrames)
{
  const ProgramRun run = Run("wait 2000\nkey d\n", [&](HeadlessHost& host) {
    for (int frame = 0; frame <= 65; ++frame) sampler_.At(host, FrameStart(frame) + kMs);
  });
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(sampler_[FrameStart(0) + kMs].Dac, BlackPalette);
  for (int frame = 1; frame <= 65; ++frame) {
    EXPECT_EQ(sampler_[FrameStart(frame) + kMs].Dac, Risen(menuPalette_, frame)) << frame;
    EXPECT_EQ(sampler_[FrameStart(frame) + kMs].Screen, menuPicture_);
  }
}

TEST_F(MenuTest, InformationUntilAnyKeyWhichIsTakenWhole)
{
  Palette endDac{};
  const ProgramRun run = Run(
      "wait 1000\nkey c\nwait 3000\nkey Up\nwait 2000\nkey d\n",
      [&](HeadlessHost& host) {
        sampler_.At(host, 3900 * kMs);
        sampler_.At(host, 5900 * kMs);
      },
      [&](Machine& machine) { endDac = machine.Dac.Registers; });
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(sampler_[3900 * kMs].Screen, infoPicture_);
  EXPECT_EQ(sampler_[3900 * kMs].Dac, infoPalette_);
  EXPECT_EQ(sampler_[5900 * kMs].Screen, menuPicture_);
  EXPECT_EQ(sampler_[5900 * kMs].Dac, menuPalette_);
  EXPECT_TRUE(sampler_[5900 * kMs].KeyboardEmpty);
  EXPECT_EQ(endDac, BlackPalette);  // D faded the menu out
}

TEST_F(MenuTest, KeysTypedWhileTheMenuFadesInAreDropped)
{
  const ProgramRun run =
      Run("wait 100\nkey c b s\nwait 3000\nkey d\n", [&](HeadlessHost& host) { sampler_.At(host, 3000 * kMs); });
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(sampler_[3000 * kMs].Screen, menuPicture_);
  EXPECT_EQ(sampler_[3000 * kMs].Dac, menuPalette_);
}

TEST_F(MenuTest, AKeyTypedDuringTheFadesEndsTheInformationAsSoonAsItIsIn)
{
  const std::int64_t pressed = FrameAt(1000 * kMs);
  // The menu fades out in the 64 frames after C, the information in the next 64.
  const MachineTime infoIn = FrameStart(pressed + 128) + kMs;
  const MachineTime oneStepOut = FrameStart(pressed + 129) + kMs;
  for (const char* during : {"wait 500\n", "wait 1200\n"}) {  // menu fading out; information fading in
    const ProgramRun run =
        Run(std::string("wait 1000\nkey c\n") + during + "key x\nwait 4000\nkey d\n", [&](HeadlessHost& host) {
          sampler_.At(host, infoIn);
          sampler_.At(host, oneStepOut);
          sampler_.At(host, 4900 * kMs);
        });
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(sampler_[infoIn].Dac, infoPalette_) << during;
    EXPECT_NE(sampler_[oneStepOut].Dac, infoPalette_) << during;  // fading straight out
    EXPECT_EQ(sampler_[oneStepOut].Screen, infoPicture_);
    EXPECT_EQ(sampler_[4900 * kMs].Screen, menuPicture_) << during;
    EXPECT_EQ(sampler_[4900 * kMs].Dac, menuPalette_) << during;
  }
}

TEST_F(MenuTest, WhichKeysActAtTheMenu)
{
  struct Case {
    const char* Key;
    bool Acts;
  };
  const Case cases[] = {
      {"B", true},   {"b", true},          {"C", true},         {"c", true},        {"S", true},      {"s", true},
      {"x", false},  {"E", false},         {"Escape", false},   {"Enter", false},   {"Space", false}, {"Up", false},
      {"F1", false}, {"CtrlBreak", false}, {"code:200", false}, {"scan:32", false},  // an extended key whose scan code
                                                                                     // is 'd' in ASCII
  };
  for (const Case& c : cases) {
    Sampler sampler;
    const ProgramRun run = Run(std::string("wait 1000\nkey ") + c.Key + "\nwait 3000\nkey d\n",
                               [&](HeadlessHost& host) { sampler.At(host, 1400 * kMs); });
    EXPECT_EQ(run.Status, 0) << c.Key;
    EXPECT_EQ(sampler[1400 * kMs].Dac != menuPalette_, c.Acts) << c.Key;
  }
}

TEST_F(MenuTest, DLeavesInEitherCase)
{
  for (const char* key : {"d", "D"}) {
    std::uint32_t timerCount = 0;
    const ProgramRun run = Run(std::string("wait 1000\nkey ") + key + "\n", {},
                               [&](Machine& machine) { timerCount = machine.Timer.Count; });
    EXPECT_EQ(run.Status, 0);
    EXPECT_EQ(run.Console, "");
    EXPECT_EQ(timerCount, kStandardTimerCount);
  }
}

TEST_F(MenuTest, ADataFileThatGoesBadWhileTheMenuRunsStopsTheInformationScreen)
{
  struct Case {
    const char* What;
    std::function<void(const std::filesystem::path&)> Spoil;
    int Status;
  };
  const Case cases[] = {
      {"removed", [](const std::filesystem::path& p) { std::filesystem::remove(p); }, 2},
      {"read-only", [](const std::filesystem::path& p) { chmod(p.c_str(), 0444); }, 5},
      {"cut short", [](const std::filesystem::path& p) { std::filesystem::resize_file(p, 250'000); }, 100},
  };
  for (const Case& c : cases) {
    WritePatternDataFile(dir_ / "TOLVAR.DAT");
    chmod((dir_ / "TOLVAR.DAT").c_str(), 0644);
    VideoMode mode = VideoMode::Graphics320x200;
    std::uint32_t timerCount = 0;
    const ProgramRun run = Run(
        "wait 1000\nkey c\nwait 3000\nkey d\n",
        [&](HeadlessHost& host) { host.At(500 * kMs, [&](MachineLink&) { c.Spoil(dir_ / "TOLVAR.DAT"); }); },
        [&](Machine& machine) {
          mode = machine.Video.Mode;
          timerCount = machine.Timer.Count;
        });
    EXPECT_EQ(run.Status, c.Status) << c.What;
    char expected[32];
    std::snprintf(expected, sizeof expected, "Runtime error %03d at ", c.Status);
    EXPECT_TRUE(run.Console.starts_with(expected)) << c.What << ": " << run.Console;
    EXPECT_EQ(mode, VideoMode::Text80x25) << c.What;
    EXPECT_EQ(timerCount, kStandardTimerCount) << c.What;
  }
}

}  // namespace
}  // namespace tolvar::testing
