#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "configs/config_interfaces.h"
#include "engine/resources/resources.h"

namespace configs::testing {

// The game's local config texts by key, as the local fetcher serves them: every file under
// resources/Configs/ of this source tree, with "<NEWLINE>" read as a line break.
inline ConfigPairs ShippedConfigTexts() {
  const engine::Resources resources(std::filesystem::path(__FILE__).parent_path() / "../../../resources");
  constexpr std::string_view folder = "Configs/", lineBreak = "<NEWLINE>";
  ConfigPairs texts;
  for (const auto& path : resources.List("Configs")) {
    std::string text = resources.LoadText(path).value();
    for (auto at = text.find(lineBreak); at != std::string::npos; at = text.find(lineBreak, at))
      text.replace(at, lineBreak.size(), "\r\n");
    texts.emplace_back(path.substr(folder.size()), std::move(text));
  }
  return texts;
}

}  // namespace configs::testing
