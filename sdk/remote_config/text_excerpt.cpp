/*
 * Shortens long text for messages.
 */
#include "sdk/remote_config/text_excerpt.h"

#include <fmt/core.h>

namespace sdk {

std::string TextExcerpt(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return std::string(text);
  // text[end] is the first byte dropped: for bytes 61 62 C3 A9 and maxBytes 3, end falls to 2.
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // continuation byte
  return fmt::format("{}... ({} bytes)", text.substr(0, end), text.size());
}

}  // namespace sdk
