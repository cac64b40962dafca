/*
 * Wipes the preferences, the save file and its backup, then tells the platform to quit.
 */
#include "saves/runtime/reset_saves_debug_button.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/log/log.h"
#include "saves/io/save_file_name.h"

namespace saves {

void ResetSavesDebugButton::OnClick() {
  preferences->DeleteAll();
  preferences->Flush();
  const auto save = platform->PersistentDataPath() / kSaveFileName;
  for (const auto& file : {save, std::filesystem::path(save.string() + ".bak")}) {
    // With an error_code a failed delete does not throw, so the other file and the quit still
    // follow; a missing file sets no error.
    std::error_code error;
    std::filesystem::remove(file, error);
    if (error) engine::Log::Warning("Could not delete {0}: {1}", file.string(), error.message());
  }
  platform->NotifyQuit();
}

}  // namespace saves
