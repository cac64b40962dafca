#include "saves/runtime/write_save_command.h"

#include <exception>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/async/async_tools.h"
#include "engine/log/log.h"
#include "saves/pipeline/save_json_text.h"

namespace saves {

void WriteSaveCommand::Execute() { Write(shared_from_this()); }

std::vector<std::uint8_t> WriteSaveCommand::Encode() const {
  const nlohmann::ordered_json document = parser->ToJson(*saveData->Result);
  dumps->DumpWritten([&] { return ToJsonText(document); });
  return packer->Pack(document);
}

// The unnamed parameter holds the command until both commits are done.
engine::Task<> WriteSaveCommand::Write(std::shared_ptr<Command>) {
  const std::uint64_t number = order->Number();  // still on the main thread, in the saves' order
  co_await core::AsyncTools::ToThreadPool();
  std::optional<std::vector<std::uint8_t>> bytes;
  try {
    bytes = Encode();
  } catch (const std::exception& error) {
    engine::Log::Error("Could not encode the save: {0}", error.what());
  }
  co_await core::AsyncTools::ToMainThread();
  if (!bytes || !order->MayCommit(number)) co_return;
  {
    const std::lock_guard lock(LockingObject);
    localWorker->Commit(*bytes);  // a failure is logged; the remote commit still goes on
  }
  co_await remoteWorker->Write(*bytes, {});
}

}  // namespace saves
