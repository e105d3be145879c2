// FNV-1a against the published test vectors of its authors: a runtime
// error's code address and the page's picture log rest on its constants.
#include <gtest/gtest.h>

#include <string_view>

#include "machine/fnv1a.h"

namespace tolvar::testing {
namespace {

std::uint32_t HashOfText(std::string_view text)
{
  return Fnv1a32({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

TEST(Fnv1a32, GivesThePublishedValues)
{
  EXPECT_EQ(HashOfText(""), 0x811C9DC5u);
  EXPECT_EQ(HashOfText("a"), 0xE40C292Cu);
  EXPECT_EQ(HashOfText("foobar"), 0xBF9CF968u);
}

}  // namespace
}  // namespace tolvar::testing
