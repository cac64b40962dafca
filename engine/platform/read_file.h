#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The whole contents of `file`, or nullopt when nothing is at that path. Throws
// std::filesystem::filesystem_error naming the file when something is there but cannot be read
// (no permission, a folder).
std::optional<std::string> ReadFileIfPresent(const std::filesystem::path& file);

}  // namespace engine
