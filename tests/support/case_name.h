// Names for the cases of a table run as parameterised tests: each case is
// a record whose Name (letters and digits only) says what it holds, so a
// failing case is reported as Suite/Table.Test/Name.
//
//   INSTANTIATE_TEST_SUITE_P(Table, Suite, ::testing::ValuesIn(kCases), CaseName());
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace tolvar::testing {

struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& tested) const
  {
    return std::string(tested.param.Name);
  }
};

}  // namespace tolvar::testing
