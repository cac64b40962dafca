/*
 * Awaits the save read at start, dumps its JSON when it holds a model, then gives it to the saver.
 * Only success reaches Release; after a failure the command stays retained while the platform is
 * told to quit.
 */
#include "saves/runtime/wait_and_apply_save_command.h"

#include <exception>

#include "engine/log/log.h"

namespace saves {

void WaitAndApplySaveCommand::Execute() {
  Retain();
  WaitAndApply();
}

engine::Task<> WaitAndApplySaveCommand::WaitAndApply() {
  const std::shared_ptr<const SaveData> save = co_await saveHolder->RetreiveAsync();
  if (save->Result) dumps->DumpLoaded([&] { return pipeline->ToJson(*save->Result); });
  try {
    saver->LoadFromSave(*save);
  } catch (const std::exception& error) {
    engine::Log::Error("Critical error occured during save applying");
    engine::Log::Exception(error);
    platform->NotifyQuit();
    co_return;
  }
  Release();
}

}  // namespace saves
