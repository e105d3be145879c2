// Fades, read back from the machine's record of port writes and its
// colour registers.
#include <gtest/gtest.h>

#include "display/fades.h"
#include "machine/dac.h"
#include "machine/retrace.h"
#include "support/machine_fixture.h"

namespace tolvar::testing {
namespace {

// The DAC writes of one fade, frame by frame.
struct FrameWrites {
  MachineTime Start = 0;
  std::vector<PortWrite> Writes;
};

class FadeTest : public MachineTest {
 protected:
  // Runs one fade and sorts its DAC writes into frames: consecutive writes with the same time
  // stamp form one frame, so the grouping holds only while a frame's writes all happen at one
  // machine time. A fade without DAC writes gives an empty vector.
  std::vector<FrameWrites> Fade(const Palette& source, const Palette& target, std::uint8_t first, std::uint8_t last)
  {
    M().Ports.Recording = true;
    // Dropped so that a second call in the same test does not return the first fade's frames as
    // well.
    M().Ports.Writes.clear();
    const MachineTime start = Now();
    FadePalette(source, target, first, last);
    duration_ = Now() - start;
    std::vector<FrameWrites> frames;
    for (const PortWrite& w : M().Ports.Writes) {
      if (w.Port != kDacWriteIndexPort && w.Port != kDacDataPort) continue;  // the clock's acknowledgements
      if (frames.empty() || frames.back().Start != w.Time) frames.push_back({w.Time, {}});
      frames.back().Writes.push_back(w);
    }
    return frames;
  }
  // Frames are 14.27 ms apart; a fade lasts 64 of them.
  MachineTime duration_ = 0;
};

TEST_F(FadeTest, AllRegistersInEachOf64FramesEachFrameBegunByANewRetrace)
{
  Palette target;
  // The values run through 0 to 63, for example 63 for byte 9 and 6 for byte 10, so the furthest
  // channel needs 63 steps from black and 64 frames reach every target.
  for (int i = 0; i < kPaletteBytes; ++i) target[i] = static_cast<std::uint8_t>((i * 7) % 64);
  const std::vector<FrameWrites> frames = Fade(BlackPalette, target, 0, 255);
  ASSERT_EQ(frames.size(), 64u);
  for (std::size_t f = 0; f < frames.size(); ++f) {
    EXPECT_EQ(frames[f].Start, FrameStart(static_cast<std::int64_t>(f + 1)));  // at the retrace's start
    // Each register takes four writes, its index and then three channel values, so register r
    // begins at entry 4 * r and a full frame has 1024.
    ASSERT_EQ(frames[f].Writes.size(), 4u * 256);
    for (int r = 0; r < 256; ++r) {
      EXPECT_EQ(frames[f].Writes[4 * r].Port, kDacWriteIndexPort);
      EXPECT_EQ(frames[f].Writes[4 * r].Value, r);
      for (int c = 1; c <= 3; ++c) EXPECT_EQ(frames[f].Writes[4 * r + c].Port, kDacDataPort);
    }
  }
  EXPECT_EQ(M().Dac.Registers, target);
  EXPECT_EQ(duration_, FrameStart(64));
}

TEST_F(FadeTest, ChannelsMoveOneUnitAFrameAndStopAtTheirTarget)
{
  Palette target = BlackPalette;
  target[3 * 20] = 63;
  target[3 * 20 + 1] = 32;
  const std::vector<FrameWrites> frames = Fade(BlackPalette, target, 0, 255);
  ASSERT_EQ(frames.size(), 64u);
  // Takes frame numbers from 1. Register 20 has its index at entry 80 and its channels at 81 to
  // 83, which carry palette bytes 60 to 62.
  const auto reg20 = [&](int frame) {
    const auto& w = frames[static_cast<std::size_t>(frame - 1)].Writes;
    return std::array<int, 3>{w[4 * 20 + 1].Value, w[4 * 20 + 2].Value, w[4 * 20 + 3].Value};
  };
  EXPECT_EQ(reg20(1), (std::array<int, 3>{1, 1, 0}));
  EXPECT_EQ(reg20(10), (std::array<int, 3>{10, 10, 0}));
  EXPECT_EQ(reg20(32), (std::array<int, 3>{32, 32, 0}));
  EXPECT_EQ(reg20(33), (std::array<int, 3>{33, 32, 0}));
  EXPECT_EQ(reg20(62), (std::array<int, 3>{62, 32, 0}));
  for (int frame = 63; frame <= 64; ++frame) EXPECT_EQ(reg20(frame), (std::array<int, 3>{63, 32, 0}));
}

TEST_F(FadeTest, FadesDownAsWellAsUpFromTheSourceNotFromTheRegisters)
{
  Palette source;
  source.fill(40);
  M().Dac.Registers.fill(5);  // ignored: the fade starts from Source
  const std::vector<FrameWrites> frames = Fade(source, BlackPalette, 0, 255);
  // The first frame is already one step from the source, 40 - 1 = 39; a fade begun from the
  // registers would start near 5. The 40th frame, at index 39, reaches 0.
  EXPECT_EQ(frames[0].Writes[1].Value, 39);
  EXPECT_EQ(frames[39].Writes[1].Value, 0);
  EXPECT_EQ(M().Dac.Registers, BlackPalette);
}

TEST_F(FadeTest, RegistersOutsideTheRangeAreNeverWritten)
{
  Palette source;
  source.fill(63);
  const std::vector<FrameWrites> frames = Fade(source, BlackPalette, 12, 255);
  ASSERT_EQ(frames.size(), 64u);
  for (const FrameWrites& frame : frames) {
    // Both ends of the range count, so 12 to 255 is 244 registers. Every fourth entry is an index
    // write.
    ASSERT_EQ(frame.Writes.size(), 4u * 244);
    for (std::size_t i = 0; i < frame.Writes.size(); i += 4) EXPECT_GE(frame.Writes[i].Value, 12);
  }
  for (int r = 0; r < 12 * 3; ++r) EXPECT_EQ(M().Dac.Registers[r], 0);
}

TEST_F(FadeTest, OneRegisterAndAnEmptyRange)
{
  Palette target;
  target.fill(9);
  EXPECT_EQ(Fade(BlackPalette, target, 255, 255)[0].Writes.size(), 4u);
  EXPECT_EQ(M().Dac.Registers[3 * 255], 9);
  EXPECT_EQ(M().Dac.Registers[3 * 254], 0);

  ASSERT_EQ(Now(), FrameStart(64));
  // The last register lies before the first, so nothing is written, but the fade still takes its
  // full time.
  EXPECT_TRUE(Fade(BlackPalette, target, 12, 11).empty());
  EXPECT_EQ(Now(), FrameStart(128));  // still 64 retraces
}

TEST_F(FadeTest, EqualPalettesWriteTheSameValues64Times)
{
  Palette pal;
  pal.fill(17);
  const std::vector<FrameWrites> frames = Fade(pal, pal, 0, 255);
  ASSERT_EQ(frames.size(), 64u);
  for (const FrameWrites& frame : frames) EXPECT_EQ(frame.Writes[1].Value, 17);
}

TEST_F(FadeTest, ValuesAboveSixtyThreeMoveOnly64Units)
{
  Palette source = BlackPalette;
  source[0] = 200;  // possible only in a damaged data file
  const std::vector<FrameWrites> frames = Fade(source, BlackPalette, 0, 0);
  // The fade stops after 64 frames, not on arrival: 200 loses one unit a frame and ends at 136,
  // with the target still 0.
  EXPECT_EQ(frames.back().Writes[1].Value, 200 - 64);
}

TEST_F(FadeTest, TheCallersPalettesAreNotWritten)
{
  Palette source;
  source.fill(30);
  Palette target;
  target.fill(2);
  const Palette sourceBefore = source;
  const Palette targetBefore = target;
  FadePalette(source, target, 0, 255);
  // With one object as both arguments, a fade that used either as working storage would show in
  // the comparisons below.
  FadePalette(source, source, 0, 255);  // the same palette as both
  EXPECT_EQ(source, sourceBefore);
  EXPECT_EQ(target, targetBefore);
  EXPECT_EQ(BlackPalette, Palette{});
}

}  // namespace
}  // namespace tolvar::testing
