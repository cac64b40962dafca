/*
 * Checks that a text is shortened only when it exceeds the byte limit, and not inside a UTF-8
 * character.
 */
#include "sdk/remote_config/text_excerpt.h"

#include <string>

#include <gtest/gtest.h>

namespace sdk {
namespace {

TEST(TextExcerpt, ShortTextsStayWholeAndLongOnesAreCutAtACharacterBoundary) {
  // The limit counts bytes, 8 for "Hörbert" since ö takes two, and does not cover the appended
  // size note.
  const struct {
    std::string text;
    std::size_t maxBytes;
    std::string excerpt;
  } cases[] = {
      {"Hörbert", 8, "Hörbert"},
      {"Hörbert", 3, "Hö... (8 bytes)"},
      {"Hörbert", 2, "H... (8 bytes)"},  // byte 2 is inside "ö"
      {"", 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TextExcerpt(c.text, c.maxBytes), c.excerpt) << c.text << " " << c.maxBytes;
}

}  // namespace
}  // namespace sdk
