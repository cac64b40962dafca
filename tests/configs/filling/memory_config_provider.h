#pragma once

#include <algorithm>
#include <string>
#include <utility>

#include "configs/fetching/config_interfaces.h"

namespace configs::testing {

// Config texts by key from a table, read the way the fetchers read theirs: keys without regard to
// letter case; a multi-key read joins the arrays of every key beginning with the asked one, in
// table order.
class MemoryConfigProvider : public IConfigProvider {
 public:
  MemoryConfigProvider() = default;
  explicit MemoryConfigProvider(ConfigPairs values) : values(std::move(values)) {}

  std::string GetConfigOf(const std::string& key) override {
    for (const auto& [known, text] : values)
      if (Lower(known) == Lower(key)) return text;
    throw ConfigKeyNotFound("Config of " + Lower(key) + " wasn't found");
  }

  std::string GetMultiConfigOf(const std::string& key) override {
    std::string elements;
    for (const auto& [known, text] : values) {
      if (!Lower(known).starts_with(Lower(key))) continue;
      const auto first = text.find_first_not_of(" \t\r\n");
      if (first == std::string::npos) continue;
      const auto last = text.find_last_not_of(" \t\r\n");
      elements += text.substr(first + 1, last - first - 1) + ",";
    }
    if (!elements.empty()) elements.pop_back();
    return "[" + elements + "]";
  }

 private:
  static std::string Lower(std::string text) {
    const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    std::transform(text.begin(), text.end(), text.begin(), lower);
    return text;
  }

  ConfigPairs values;
};

}  // namespace configs::testing
