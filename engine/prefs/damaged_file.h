#pragma once

#include <filesystem>

namespace engine {

// Moves a damaged file aside so it can be looked at later: to "<file>.damaged", or the first free
// of "<file>.damaged.2", ".3", ... so an earlier damaged copy is never overwritten. Returns the
// new path; throws std::filesystem::filesystem_error when the rename fails.
std::filesystem::path KeepDamagedFile(const std::filesystem::path& file);

}  // namespace engine
