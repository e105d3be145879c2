// A row of a program's command-line table: the arguments, and either the
// options they give or the whole line that refuses them.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar::testing {

template <class Options>
struct CommandLineCase {
  const char* Name;
  std::vector<std::string_view> Arguments;
  Options Expected;   // for a good line
  const char* Error;  // for a bad one, in full; nullptr for a good one
};

template <class Options>
void PrintTo(const CommandLineCase<Options>& c, std::ostream* out)
{
  *out << c.Name;
}

// Parses the case's arguments with `parse` and holds the outcome to it.
template <class Options>
void ExpectParsedAsTheCaseSays(const CommandLineCase<Options>& c,
                               bool (*parse)(std::span<const std::string_view>, Options&, std::string&))
{
  Options options;
  std::string error;
  const bool good = parse(c.Arguments, options, error);
  if (c.Error == nullptr) {
    ASSERT_TRUE(good) << error;
    EXPECT_TRUE(options == c.Expected);
    EXPECT_EQ(error, "");
  } else {
    EXPECT_FALSE(good);
    EXPECT_EQ(error, c.Error);
  }
}

}  // namespace tolvar::testing
