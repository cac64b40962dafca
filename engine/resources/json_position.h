#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// "line 3, column 14" for the byte at `byteOffset` (0-based) in `text`, both counted from 1;
// columns count UTF-8 characters, as editors show them. An offset past the end names the end.
std::string DescribeJsonPosition(std::string_view text, std::size_t byteOffset);

// "line 3, column 14: <reason>" for a JSON parser failure on `text`, from nlohmann's
// parse_error: its `byte` (how many bytes it had read, the last one being at fault) and its
// what(), whose own position prefix is dropped.
std::string DescribeJsonParseError(std::string_view text, std::size_t bytesRead,
                                   std::string_view parserMessage);

}  // namespace engine
