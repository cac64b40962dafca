#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace sdk {

// `text` for a message: whole when it has at most `maxBytes` bytes, else its start cut at a UTF-8
// character boundary and followed by "... (N bytes)", so that a large answer never floods the log.
std::string TextExcerpt(std::string_view text, std::size_t maxBytes = 200);

}  // namespace sdk
