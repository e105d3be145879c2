/*
 * Parses script text; a parse error is recorded as a test failure, but the test goes on.
 */
#include "support/parsed_script.h"

#include <gtest/gtest.h>

#include <string>

namespace tolvar::testing {

Script ParsedScript(std::string_view text)
{
  Script script;
  std::string error;
  EXPECT_TRUE(ParseScript(text, script, error)) << error;
  return script;
}

}  // namespace tolvar::testing
