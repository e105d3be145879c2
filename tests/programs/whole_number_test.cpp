// The programs' one number parser (common/command_line.h), which reads
// tolvar-run's numbers and TOLVAR_SEED: decimal digits alone, within a
// bound, and nothing else.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "common/command_line.h"
#include "support/case_name.h"

namespace tolvar::testing {
namespace {

// Checks ParseWholeNumber on a table of texts, each with the largest value allowed and the result
// expected, where nullopt means refused. Each row becomes a test of its own, named through
// CaseName.
struct NumberCase {
  const char* Name;
  std::string Text;
  std::uint64_t Most;
  std::optional<std::uint64_t> Value;
};

void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.Name; }

// The bound itself is allowed: with a bound of 1000, "1000" is read and "1001" refused.
// "18446744073709551616" is UINT64_MAX + 1, which arithmetic that wraps would turn into 0.
const NumberCase kCases[] = {
    {"Zero", "0", UINT64_MAX, 0},
    {"ANumber", "42", UINT64_MAX, 42},
    {"LeadingZeros", "007", UINT64_MAX, 7},
    {"TheLargest", "18446744073709551615", UINT64_MAX, UINT64_MAX},
    {"PastTheLargest", "18446744073709551616", UINT64_MAX, std::nullopt},
    {"FarPastTheLargest", "99999999999999999999999", UINT64_MAX, std::nullopt},
    {"AtTheBound", "1000", 1000, 1000},
    {"PastTheBound", "1001", 1000, std::nullopt},
    {"Empty", "", UINT64_MAX, std::nullopt},
    {"Letters", "abc", UINT64_MAX, std::nullopt},
    {"Negative", "-1", UINT64_MAX, std::nullopt},
    {"APlus", "+1", UINT64_MAX, std::nullopt},
    {"ASpaceBefore", " 1", UINT64_MAX, std::nullopt},
    {"ASpaceAfter", "1 ", UINT64_MAX, std::nullopt},
    {"LettersAfter", "12abc", UINT64_MAX, std::nullopt},
    {"Hexadecimal", "0x10", UINT64_MAX, std::nullopt},
    {"AFraction", "1.5", UINT64_MAX, std::nullopt},
};

class WholeNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(WholeNumberTest, IsReadOrRefused)
{
  const NumberCase& c = GetParam();
  // Both sides are compared as optionals, so a refusal is not mistaken for a zero: nullopt differs
  // from an optional holding 0.
  EXPECT_EQ(ParseWholeNumber(c.Text, c.Most), c.Value);
}

INSTANTIATE_TEST_SUITE_P(Texts, WholeNumberTest, ::testing::ValuesIn(kCases), CaseName());

}  // namespace
}  // namespace tolvar::testing
