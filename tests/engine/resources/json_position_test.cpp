/*
 * Checks how a byte offset in JSON text becomes a line and column, and how a parser error is
 * reworded around that position. The parse error tests feed broken text to nlohmann itself, then
 * pass its byte and message on, so they follow what the library really reports.
 */
#include "engine/resources/json_position.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// What nlohmann reports for text it cannot parse.
struct ParserFailure {
  std::size_t byte;
  std::string message;
};
ParserFailure ParserFailureFor(const std::string& text) {
  try {
    const auto parsed = nlohmann::json::parse(text);
    // Text that parses by mistake marks the test as failed without stopping it; the empty result
    // at the end is then returned.
    ADD_FAILURE() << "parsed: " << parsed.dump();
  } catch (const nlohmann::json::parse_error& error) {
    return {error.byte, error.what()};
  }
  return {};
}

TEST(DescribeJsonPosition, CountsLinesAndCharactersFromOne) {
  struct Case {
    std::string text;
    std::size_t byteOffset;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"", 0, "line 1, column 1"},
      {"abc", 2, "line 1, column 3"},
      {"a\nbc", 2, "line 2, column 1"},
      {"a\nbc", 1, "line 1, column 2"},                 // the line break ends line 1
      {"\xC3\xA9\nx\xC3\xA9!", 6, "line 2, column 3"},  // "é" is one character of two bytes
      {"ab\n", 99, "line 2, column 1"},                 // past the end: the end
  };
  for (const Case& c : cases)
    EXPECT_EQ(DescribeJsonPosition(c.text, c.byteOffset), c.expected)
        << "offset " << c.byteOffset << " in \"" << c.text << "\"";
}

// On one-byte characters away from line ends, our position is the one nlohmann reports itself.
TEST(DescribeJsonParseError, AgreesWithTheParserAndKeepsItsReason) {
  const std::vector<std::string> malformed = {
      "{\n  \"speed\": 12,\n  \"name\": @\n}",
      "[1, 2,, 3]",
      "{\"a\": 1} trailing",
      "{\n\n\t\"b\": [true, fals]\n}",
  };
  for (const std::string& text : malformed) {
    const auto [byte, message] = ParserFailureFor(text);
    const std::string described = DescribeJsonParseError(text, byte, message);
    const std::string position = described.substr(0, described.find(':'));
    // The position ends at the first colon; adding 2 skips the colon and the space after it.
    const std::string reason = described.substr(position.size() + 2);
    EXPECT_NE(message.find("at " + position + ": " + reason), std::string::npos)
        << message << "\n" << described;
    EXPECT_EQ(reason.find("json.exception"), std::string::npos) << described;
  }
}

TEST(DescribeJsonParseError, UnexpectedEndNamesTheEnd) {
  // The second line holds ten characters, so the end of the text is column 11.
  const std::string text = "{\n  \"a\": [1,";
  const auto [byte, message] = ParserFailureFor(text);
  EXPECT_THAT(DescribeJsonParseError(text, byte, message),
              ::testing::StartsWith("line 2, column 11: syntax error"));
}

}  // namespace
}  // namespace engine
