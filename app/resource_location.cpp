/*
 * Finds the data folder from the path of the running executable, with the build tree's folder as
 * the fallback.
 */
#include "app/resource_location.h"

#include <system_error>

namespace vorpelquist {

std::filesystem::path InstalledResources(const std::filesystem::path& executable) {
  return executable.parent_path().parent_path() / "share" / "vorpelquist" / "resources";
}

std::filesystem::path ResourcesFolder(const std::filesystem::path& executable, const std::filesystem::path& buildTree) {
  if (executable.empty()) return buildTree;
  std::error_code error;
  const auto installed = InstalledResources(executable);
  // The error_code overload does not throw, so an installed folder that cannot be examined counts
  // as missing.
  return std::filesystem::is_directory(installed, error) ? installed : buildTree;
}

std::filesystem::path ThisExecutable() {
  std::error_code error;
  auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

}  // namespace vorpelquist
