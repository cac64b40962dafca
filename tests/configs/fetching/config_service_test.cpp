/*
 * Checks that ExpandNewlineTokens turns the NEWLINE token in angle brackets into a carriage return
 * and line feed and leaves other text alone.
 */
#include <string>

#include <gtest/gtest.h>

#include "configs/fetching/config_service.h"

namespace configs {
namespace {

TEST(ExpandNewlineTokens, EveryTokenBecomesALineBreakAndNothingElseChanges) {
  const struct {
    std::string text, expanded;
  } cases[] = {
      {"", ""},
      {"[1, 2]", "[1, 2]"},
      {"{<NEWLINE>  \"a\": 1<NEWLINE>}", "{\r\n  \"a\": 1\r\n}"},
      {"<NEWLINE><NEWLINE>", "\r\n\r\n"},
      {"<NEW<NEWLINE>LINE>", "<NEW\r\nLINE>"},  // a line break never makes a new token
      {"<NEWLINE", "<NEWLINE"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandNewlineTokens(c.text), c.expanded) << c.text;

  std::string many, expected;
  // Each piece shrinks from 10 characters to 3, so all the matches after the first sit at shifted
  // positions.
  for (int i = 0; i < 10'000; ++i) many += "x<NEWLINE>", expected += "x\r\n";
  EXPECT_EQ(ExpandNewlineTokens(many), expected);
}

}  // namespace
}  // namespace configs
