// The standard library's services: number formatting, random numbers, the
// delay, console lines and the fatal report.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "machine/console.h"
#include "machine/delay.h"
#include "machine/format_number.h"
#include "machine/random.h"
#include "support/machine_fixture.h"

namespace tolvar::testing {
namespace {

TEST(FormatNumber, RightAlignedAndNeverCut)
{
  // The width is 5. A minus sign counts towards it, so -42 gets two spaces, while the six digits
  // of 123'456 go past it and stay whole.
  const std::pair<std::int32_t, std::string> cases[] = {
      {0, "    0"}, {7, "    7"}, {65'535, "65535"}, {123'456, "123456"}, {-42, "  -42"}, {2250, " 2250"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatNumber(value, 5).Str(), text) << value;
  EXPECT_EQ(FormatNumber(12, 0).Str(), "12");
}

TEST(Random, AGivenSeedDrawsTheSameNumbersEverywhere)
{
  // Fixed values: a change of generator or of the bounded draw shows here.
  RandomState random;
  SeedRandom(random, 42);
  // A braced list is evaluated from left to right, so these are the first three draws in their
  // order.
  const std::uint32_t expected[] = {NextRandom(random), NextRandom(random), NextRandom(random)};
  RandomState again;
  SeedRandom(again, 42);
  for (const std::uint32_t value : expected) EXPECT_EQ(NextRandom(again), value);
  // The published first outputs of PCG32 seeded with 42 on stream 54.
  SeedRandom(random, 42);
  // These hold only from a fresh seeding: the three draws above had already moved the state on.
  for (const std::uint32_t published : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
    EXPECT_EQ(NextRandom(random), published);
  }
}

TEST(Random, BoundedDrawsAreInRangeAndEven)
{
  RandomState random;
  SeedRandom(random, 7);
  for (const std::uint32_t n : {1u, 2u, 3u, 39u, 54u, 65'535u}) {
    std::map<std::uint32_t, int> counts;
    const int draws = 39'000;
    for (int i = 0; i < draws; ++i) {
      const std::uint32_t r = RandomBelow(random, n);
      ASSERT_LT(r, n);
      ++counts[r];
    }
    // With n = 65'535 the mean is about 0.6 draws a value, too few to judge evenness or to expect
    // every value, so only the range is checked there.
    if (n <= 54) {
      EXPECT_EQ(counts.size(), n);
      const double mean = static_cast<double>(draws) / n;
      // A count's standard deviation is at most about the root of its mean. For n = 39 the mean is
      // 1000, and six deviations allow about 190 either way.
      for (const auto& [value, count] : counts) EXPECT_NEAR(count, mean, 6 * std::sqrt(mean)) << n << " " << value;
    }
  }
}

TEST(Random, ABoundNearTwoToThe32IsDrawnWithoutBias)
{
  // 2^32 mod 3·2^30 is 2^30: without throwing those draws back, the
  // results below 2^30 would come twice as often, half of all instead of a
  // third.
  constexpr std::uint32_t kQuarter = 1u << 30;
  constexpr std::uint32_t kBound = 3 * kQuarter;
  RandomState random;
  SeedRandom(random, 7);
  const int draws = 30'000;
  int below = 0;
  for (int i = 0; i < draws; ++i) {
    const std::uint32_t r = RandomBelow(random, kBound);
    ASSERT_LT(r, kBound);
    below += r < kQuarter ? 1 : 0;
  }
  const double third = draws / 3.0;
  // The deviation of a count with chance 1/3 is the root of 30'000 × 1/3 × 2/3, about 82. Six of
  // them allow 10'000 ± 490, far from the 15'000 a biased draw would give.
  EXPECT_NEAR(below, third, 6 * std::sqrt(third * 2 / 3));
}

class ServicesTest : public MachineTest {};

TEST_F(ServicesTest, DelayLastsExactlyItsMillisecondsInMachineTime)
{
  DelayMs(0);
  EXPECT_EQ(Now(), 0);
  DelayMs(125);
  EXPECT_EQ(Now(), MsToNs(125));
  DelayMs(65'535);
  // The second delay starts exactly where the first ended, so no time is added between the two.
  EXPECT_EQ(Now(), MsToNs(125 + 65'535));
}

TEST_F(ServicesTest, RandomBelowOneIsAlwaysZero)
{
  SeedRandomFromClock();
  // The form without a RandomState draws after the clock's seeding; a bound of 1 leaves only 0,
  // whatever the seed.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(RandomBelow(std::uint16_t{1}), 0);
}

TEST_F(ServicesTest, WriteLineEndsWithCarriageReturnAndLineFeed)
{
  WriteLine("Hallo");
  WriteLine("");
  EXPECT_EQ(Host().ConsoleText(), "Hallo\r\n\r\n");
}

TEST_F(ServicesTest, TheFatalReportNamesTheCodeAndAFixedPlace)
{
  const auto stop = [this](std::uint8_t code) {
    try {
      FatalIoError(code);  // one call site for both
    } catch (const ProgramEnded& ended) {
      EXPECT_EQ(ended.Status, code);
    }
    return Host().ConsoleText();
  };
  const std::string first = stop(5);
  // The console text keeps growing, so the first report is cut off to leave the second alone.
  const std::string second = stop(5).substr(first.size());
  EXPECT_EQ(first, second);
  EXPECT_TRUE(first.starts_with("Runtime error 005 at "));
  EXPECT_EQ(RuntimeErrorReport(100, {0x0001, 0x02A4}), "Runtime error 100 at 0001:02A4.");
}

void FirstExitProc() { WriteLine("first"); }
void SecondExitProc() { WriteLine("second"); }

TEST_F(ServicesTest, ExitProceduresRunOnceLastAddedFirst)
{
  AddExitProc(FirstExitProc);
  AddExitProc(SecondExitProc);
  EXPECT_THROW(EndProgram(9), ProgramEnded);
  M().RunExitProcs();
  // The text is compared after both calls above, so each procedure must have run just once over
  // the two together.
  EXPECT_EQ(Host().ConsoleText(), "second\r\nfirst\r\n");
}

}  // namespace
}  // namespace tolvar::testing
