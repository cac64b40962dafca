#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace engine {

// A resource file that exists but cannot be used: malformed JSON, a record of the wrong shape.
// The message names the file relative to the resources root, the problem, and the full path:
// "Settings/Sound.json: line 3, column 14: <reason> (file /.../resources/Settings/Sound.json)".
class ResourceError : public std::runtime_error {
 public:
  ResourceError(const std::filesystem::path& root, const std::filesystem::path& file,
                std::string_view problem);
};

}  // namespace engine
