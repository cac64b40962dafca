#include "engine/ui/text.h"

#include <cctype>
#include <utility>

namespace engine::ui {
namespace {

bool AllOf(std::string_view text, int (*test)(int)) {
  for (const char c : text)
    if (!test(static_cast<unsigned char>(c))) return false;
  return true;
}

// The length of the colour tag at the start of `text`, or 0 when it starts with none.
size_t ColorTagLength(std::string_view text) {
  constexpr std::string_view kClose = "</color>", kOpen = "<color=";
  if (text.starts_with(kClose)) return kClose.size();
  if (!text.starts_with(kOpen)) return 0;
  // A colour value is short; looking no further keeps a text full of '<' linear.
  constexpr size_t kLongestValue = 32;
  const std::string_view rest = text.substr(kOpen.size(), kLongestValue + 1);
  const size_t close = rest.find('>');
  if (close == std::string_view::npos) return 0;
  const std::string_view value = rest.substr(0, close);
  const size_t end = kOpen.size() + close;
  const bool named = !value.empty() && AllOf(value, [](int c) { return std::isalpha(c); });
  const bool hex = value.size() == 7 && value[0] == '#' &&
                   AllOf(value.substr(1), [](int c) { return std::isxdigit(c); });
  return named || hex ? end + 1 : 0;
}

}  // namespace

void Text::SetText(std::string value) { content = std::move(value); }

std::string Text::PlainText() const { return WithoutColorTags(content); }

std::string WithoutColorTags(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const size_t tag = text[i] == '<' ? ColorTagLength(text.substr(i)) : 0;
    if (tag > 0) {
      i += tag;
    } else {
      plain += text[i++];
    }
  }
  return plain;
}

}  // namespace engine::ui
