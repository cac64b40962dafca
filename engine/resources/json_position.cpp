/*
 * Turns a parser's byte offset into a line and column by counting over the text before that byte.
 */
#include "engine/resources/json_position.h"

#include <algorithm>

#include <fmt/core.h>

namespace engine {
namespace {

// UTF-8 continuation bytes have the form 10xxxxxx, so counting the other bytes counts each
// character once.
bool StartsCharacter(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) != 0x80; }

// nlohmann's what() reads "[json.exception.parse_error.101] parse error at line 1, column 2:
// <reason>"; the reason is what follows the first ": " after "parse error".
std::string_view ParserReason(std::string_view message) {
  const std::size_t errorAt = message.find("parse error");
  const std::size_t reasonAt =
      message.find(": ", errorAt == std::string_view::npos ? 0 : errorAt);
  return reasonAt == std::string_view::npos ? message : message.substr(reasonAt + 2);
}

}  // namespace

std::string DescribeJsonPosition(std::string_view text, std::size_t byteOffset) {
  const std::string_view before = text.substr(0, std::min(byteOffset, text.size()));
  const std::size_t lineBreak = before.rfind('\n');
  const std::string_view lineStart =
      lineBreak == std::string_view::npos ? before : before.substr(lineBreak + 1);
  const auto line = 1 + std::count(before.begin(), before.end(), '\n');
  const auto column = 1 + std::count_if(lineStart.begin(), lineStart.end(), StartsCharacter);
  return fmt::format("line {}, column {}", line, column);
}

std::string DescribeJsonParseError(std::string_view text, std::size_t bytesRead,
                                   std::string_view parserMessage) {
  // The count includes the faulty byte, so its offset is one less; 0 stays 0 instead of wrapping.
  const std::size_t faultOffset = bytesRead > 0 ? bytesRead - 1 : 0;
  return fmt::format("{}: {}", DescribeJsonPosition(text, faultOffset), ParserReason(parserMessage));
}

}  // namespace engine
