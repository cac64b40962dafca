#pragma once

#include <array>
#include <cstdint>

namespace saves {

// The values the save file's key is derived from. Never logged.
struct SaveSecrets {
  std::array<std::uint8_t, 32> keyMaterial;
  std::array<std::uint8_t, 8> salt;
};

// This build's values, read at configure time from the file named by VQ_SAVE_SECRETS_FILE. Every
// build that must read earlier saves is configured with the same file.
const SaveSecrets& BuildSaveSecrets();

}  // namespace saves
