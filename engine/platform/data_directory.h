#pragma once

#include <filesystem>

namespace engine {

// The game's folder in the user's data directory: $XDG_DATA_HOME/vorpelquist, else
// $HOME/.local/share/vorpelquist. A relative XDG_DATA_HOME is ignored, as the XDG rules ask.
// Throws std::runtime_error when neither variable gives a usable directory.
std::filesystem::path UserDataDirectory();

// Makes `folder` (and its parents) exist and returns its absolute form. Throws
// std::runtime_error naming the folder when it cannot be created or is not a folder.
std::filesystem::path PrepareDataDirectory(const std::filesystem::path& folder);

}  // namespace engine
