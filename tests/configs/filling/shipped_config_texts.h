#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "configs/fetching/config_interfaces.h"
#include "configs/fetching/config_service.h"
#include "engine/resources/resources.h"

namespace configs::testing {

// The game's local config texts by key, as the local fetcher serves them: every file under
// resources/Configs/ of this source tree, with "<NEWLINE>" read as a line break. The tree is found
// by VQ_SOURCE_ROOT: __FILE__ may be relative to the build folder (ccache rewrites paths), while
// tests run in folders of their own.
inline ConfigPairs ShippedConfigTexts() {
  const engine::Resources resources(std::filesystem::path(VQ_SOURCE_ROOT) / "resources");
  constexpr std::string_view folder = "Configs/";
  ConfigPairs texts;
  for (const auto& path : resources.List("Configs"))
    texts.emplace_back(path.substr(folder.size()), ExpandNewlineTokens(resources.LoadText(path).value()));
  // Without texts every fill fails, and the tests would only say that a value is missing.
  if (texts.empty()) throw std::runtime_error("No config texts under " + resources.Root().string());
  return texts;
}

}  // namespace configs::testing
