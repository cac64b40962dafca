/*
 * Works out the per-user folder from environment variables and, as a separate step, turns a chosen
 * folder into an absolute path that exists. The first step only builds a path and leaves the disk
 * alone. A caller with a folder of its own needs just the second.
 */
#include "engine/platform/data_directory.h"

#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include <fmt/core.h>

namespace engine {
namespace {

constexpr std::string_view kGameFolderName = "vorpelquist";

// An environment variable holding an absolute path, or an empty path.
std::filesystem::path AbsolutePathFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return {};
  std::filesystem::path path(value);
  return path.is_absolute() ? path : std::filesystem::path();
}

}  // namespace

std::filesystem::path UserDataDirectory() {
  if (auto xdgDataHome = AbsolutePathFromEnvironment("XDG_DATA_HOME"); !xdgDataHome.empty())
    return xdgDataHome / kGameFolderName;
  if (auto home = AbsolutePathFromEnvironment("HOME"); !home.empty())
    return home / ".local" / "share" / kGameFolderName;
  throw std::runtime_error(
      "Cannot find the user's data directory: neither XDG_DATA_HOME nor HOME is an absolute path; "
      "choose a data folder with --data-dir");
}

std::filesystem::path PrepareDataDirectory(const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(folder, error);
  // Runs only once the path is absolute, so the one error code still holds the first failure for
  // the message below. A folder that already exists is no error.
  if (!error) std::filesystem::create_directories(absolute, error);  // fails if a file is there
  if (error)
    throw std::runtime_error(
        fmt::format("Cannot create the data folder \"{}\": {}", folder.string(), error.message()));
  return absolute;
}

}  // namespace engine
