#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sdk {

// The remote configuration: key -> UTF-8 text, in the order the service listed the keys; each key
// once. Looked up through IndexedTexts.
using RemoteConfigValues = std::vector<std::pair<std::string, std::string>>;

}  // namespace sdk
