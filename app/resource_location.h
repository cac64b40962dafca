#pragma once

#include <filesystem>

namespace vorpelquist {

// Where an installed game keeps its data files, relative to its executable, so a copied or
// relocated install finds them: <prefix>/bin/vorpelquist → <prefix>/share/vorpelquist/resources.
std::filesystem::path InstalledResources(const std::filesystem::path& executable);

// The installed resources beside `executable` where that folder exists, else `buildTree` (a
// build tree's executable, which runs on the source tree's files).
std::filesystem::path ResourcesFolder(const std::filesystem::path& executable, const std::filesystem::path& buildTree);

// This process's executable (/proc/self/exe); empty where the system cannot tell.
std::filesystem::path ThisExecutable();

}  // namespace vorpelquist
