#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui {

// The byte length of the well-formed UTF-8 character at the start of `text` (no overlong
// forms, surrogates or values above U+10FFFF), or 0 when it starts with none.
size_t Utf8CharLength(std::string_view text);
// Where the last character of well-formed `text` starts (0 for an empty text).
size_t Utf8LastCharStart(std::string_view text);
size_t Utf8CharCount(std::string_view text);

}  // namespace engine::ui
