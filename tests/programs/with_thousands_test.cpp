// How the programs' messages write a number (common/command_line.h): a
// data file's length as tolvar's advice and tolvar-data say it.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/command_line.h"

namespace tolvar::testing {
namespace {

TEST(WithThousands, GroupsTheDigitsByThreeFromTheRight)
{
  EXPECT_EQ(WithThousands(0), "0");
  EXPECT_EQ(WithThousands(999), "999");
  EXPECT_EQ(WithThousands(1000), "1,000");
  EXPECT_EQ(WithThousands(869'272), "869,272");
  EXPECT_EQ(WithThousands(12'345'678), "12,345,678");
  EXPECT_EQ(WithThousands(UINT64_MAX), "18,446,744,073,709,551,615");
}

}  // namespace
}  // namespace tolvar::testing
