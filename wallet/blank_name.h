#pragma once

#include <algorithm>
#include <cctype>
#include <string_view>

namespace wallet {

// A currency name of nothing but white space names no currency.
inline bool IsBlankName(std::string_view name) {
  return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace wallet
