/*
 * Writes one dump file atomically, or does nothing when dumps are off.
 */
#include "saves/runtime/save_debug_dumps.h"

#include <exception>

#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"

namespace saves {

void SaveDebugDumps::Dump(std::string_view fileName, const std::function<std::string()>& jsonText) const {
  if (!enabled()) return;
  try {
    // The text is made inside the try, so its failure ends in the same warning.
    engine::WriteFileAtomically(folder / fileName, jsonText());
  } catch (const std::exception& error) {
    engine::Log::Warning("Could not write the save dump: {0}", error.what());
  }
}

}  // namespace saves
