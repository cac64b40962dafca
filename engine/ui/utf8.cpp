/*
 * Checks and walks UTF-8 by looking at byte ranges. Utf8CharLength validates one whole character,
 * while the other two only tell continuation bytes from the rest and so count on well-formed text.
 */
#include "engine/ui/utf8.h"

namespace engine::ui {
namespace {

bool Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

size_t Utf8CharLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text[0]);
  size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
    if (lead == 0xED) high = 0x9F;  // the surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;   // overlong below U+10000
    if (lead == 0xF4) high = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  // A character cut off at the end counts as none; this also guards the reads below.
  if (text.size() < length) return 0;
  const auto second = static_cast<unsigned char>(text[1]);
  // E2 82 AC passes and gives 3; ED A0 80 gives 0, since A0 is above the 9F limit.
  if (second < low || second > high) return 0;
  for (size_t i = 2; i < length; ++i)
    if (!Continuation(static_cast<unsigned char>(text[i]))) return 0;
  return length;
}

size_t Utf8LastCharStart(std::string_view text) {
  size_t start = text.size();
  while (start > 0 && Continuation(static_cast<unsigned char>(text[start - 1]))) --start;
  // For 61 E2 82 AC, start steps back from 4 to 2 and the result is 1.
  return start > 0 ? start - 1 : 0;
}

size_t Utf8CharCount(std::string_view text) {
  size_t count = 0;
  for (const char c : text) count += !Continuation(static_cast<unsigned char>(c));
  return count;
}

}  // namespace engine::ui
