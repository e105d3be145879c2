/*
 * Checks the colour registers through the two ports that fill them. An index write picks a
 * register, and three data writes then give its red, green and blue, after which the next register
 * follows by itself. Registers lie in one flat array, so channel c of register r is at 3 * r + c.
 */
#include <gtest/gtest.h>

#include "machine/dac.h"
#include "machine/ports.h"
#include "support/machine_fixture.h"

namespace tolvar::testing {
namespace {

class DacTest : public MachineTest {};

TEST_F(DacTest, EveryValueOfEveryChannelKeepsItsLowSixBits)
{
  for (int value = 0; value < 256; ++value) {
    for (int channel = 0; channel < 3; ++channel) {
      // The other two channels hold 1 to 3, so each write is a full colour. A value of 200 must
      // read back as 200 & 63 = 8.
      std::uint8_t rgb[3] = {1, 2, 3};
      rgb[channel] = static_cast<std::uint8_t>(value);
      SetDacEntry(77, rgb[0], rgb[1], rgb[2]);
      EXPECT_EQ(M().Dac.Registers[3 * 77 + channel], value & 63) << value << " " << channel;
    }
  }
}

TEST_F(DacTest, DataWritesMoveOnToTheNextRegisterAndWrapAt256)
{
  PortOut(kDacWriteIndexPort, 254);
  // Nine values fill registers 254, 255 and, past the end, 0; the sequence then stands at red of
  // register 1.
  for (std::uint8_t v : {10, 11, 12, 20, 21, 22, 30, 31, 32}) PortOut(kDacDataPort, v);
  EXPECT_EQ(M().Dac.Registers[3 * 254], 10);
  EXPECT_EQ(M().Dac.Registers[3 * 255 + 2], 22);
  EXPECT_EQ(M().Dac.Registers[0], 30);
  EXPECT_EQ(M().Dac.Registers[2], 32);
  // A new index write starts again at red.
  PortOut(kDacDataPort, 40);
  PortOut(kDacWriteIndexPort, 5);
  PortOut(kDacDataPort, 41);
  EXPECT_EQ(M().Dac.Registers[3 * 1], 40);
  EXPECT_EQ(M().Dac.Registers[3 * 5], 41);
}

TEST_F(DacTest, SetPaletteWritesEachRegisterWithItsOwnIndexInRisingOrder)
{
  Palette pal;
  // Kept below 64, so the six-bit cut changes nothing and the registers can be compared with the
  // palette whole.
  for (int i = 0; i < kPaletteBytes; ++i) pal[i] = static_cast<std::uint8_t>(i % 64);
  M().Ports.Recording = true;
  SetPalette(pal);
  const auto& writes = M().Ports.Writes;
  // Four writes for each register, one index and three data. ASSERT, because the loop would
  // otherwise read past a shorter list.
  ASSERT_EQ(writes.size(), 4u * 256);
  for (int r = 0; r < 256; ++r) {
    EXPECT_EQ(writes[4 * r].Port, kDacWriteIndexPort);
    EXPECT_EQ(writes[4 * r].Value, r);
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(writes[4 * r + 1 + c].Port, kDacDataPort);
      EXPECT_EQ(writes[4 * r + 1 + c].Value, pal[3 * r + c]);
    }
  }
  EXPECT_EQ(M().Dac.Registers, pal);
}

}  // namespace
}  // namespace tolvar::testing
