// A range of colour registers in one call (a fade's frame) leaves the DAC
// as its writes one by one do, and is written one by one while the ports
// are recorded.
#include <gtest/gtest.h>

#include <ostream>

#include "host/headless/headless_host.h"
#include "machine/dac.h"
#include "machine/machine.h"
#include "machine/ports.h"
#include "support/case_name.h"

namespace tolvar::testing {
namespace {

struct RangeCase {
  const char* Name;
  std::uint8_t First;
  std::uint8_t Last;
};

void PrintTo(const RangeCase& c, std::ostream* out)
{
  *out << c.Name << " (" << int{c.First} << ".." << int{c.Last} << ")";
}

struct DacAfter {
  DacState Dac;
  std::vector<PortWrite> Ports;
};

// Values of every kind, over six bits too; the DAC half-way through a
// register's three values before.
DacAfter Write(const RangeCase& tested, bool oneCall, bool record)
{
  HeadlessHost host({}, HeadlessOptions{.RealTime = false, .TimeLimit = kDefaultTimeLimit, .EchoConsole = false});
  Machine machine(host);
  MachineScope scope(machine);
  machine.Ports.Recording = record;
  PortOut(kDacWriteIndexPort, 3);
  PortOut(kDacDataPort, 7);
  Palette values;
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<std::uint8_t>(i * 37 + 11);
  if (oneCall) {
    SetDacRange(values, tested.First, tested.Last);
  } else {
    for (int r = tested.First; r <= tested.Last; ++r) {
      SetDacEntry(static_cast<std::uint8_t>(r), values[3 * r], values[3 * r + 1], values[3 * r + 2]);
    }
  }
  PortOut(kDacDataPort, 9);  // where the sequence goes on
  return {machine.Dac, machine.Ports.Writes};
}

class DacRangeTest : public ::testing::TestWithParam<RangeCase> {};

TEST_P(DacRangeTest, LeavesTheRegistersAndTheSequenceAsTheWritesOneByOne)
{
  const DacAfter one = Write(GetParam(), true, false);
  const DacAfter each = Write(GetParam(), false, false);
  EXPECT_EQ(one.Dac.Registers, each.Dac.Registers);
  EXPECT_EQ(one.Dac.WriteIndex, each.Dac.WriteIndex);
  EXPECT_EQ(one.Dac.Component, each.Dac.Component);
}

TEST_P(DacRangeTest, WritesEachPortWhileThePortsAreRecorded)
{
  const DacAfter one = Write(GetParam(), true, true);
  const DacAfter each = Write(GetParam(), false, true);
  EXPECT_EQ(one.Ports, each.Ports);
  EXPECT_EQ(one.Dac.Registers, each.Dac.Registers);
  const std::size_t registers = GetParam().First <= GetParam().Last ? GetParam().Last - GetParam().First + 1 : 0;
  EXPECT_EQ(one.Ports.size(), 3 + 4 * registers);
}

INSTANTIATE_TEST_SUITE_P(Ranges, DacRangeTest,
                         ::testing::Values(RangeCase{"All", 0, 255}, RangeCase{"ALevelsFade", 12, 255},
                                           RangeCase{"One", 5, 5}, RangeCase{"TheLastWrapsTheIndex", 255, 255},
                                           RangeCase{"NoneWhenFirstIsPastLast", 10, 9},
                                           RangeCase{"TheFirstTwelve", 0, 11}),
                         CaseName());

}  // namespace
}  // namespace tolvar::testing
