#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/di/command.h"
#include "engine/loop/task.h"
#include "saves/format/save_packer.h"
#include "saves/io/local_save_worker.h"
#include "saves/io/save_io.h"
#include "saves/io/save_worker_names.h"
#include "saves/model/save_parser.h"
#include "saves/pipeline/save_data.h"
#include "saves/pipeline/save_pipeline.h"
#include "saves/runtime/save_debug_dumps.h"
#include "saves/runtime/save_write_order.h"

namespace saves {

// Writes a save made by the scheduler: its JSON and packing on a pool thread, then, back on
// the main thread, the local commit and after it the remote one. Execute returns at once and
// the command is not retained: the write goes on in the background, keeping the command alive.
// A save whose encoding ends after a later save's has been committed is dropped, so the newest
// save made is the one on disk.
struct WriteSaveCommand : di::Command {
  di::Inject<SaveData> saveData{this};  // SaveReady's argument
  di::Inject<SavePipeline> pipeline{this};
  di::Inject<LocalSaveWorker> localWorker{this, kOfflineWorker};
  di::Inject<ISaveIoWorker> remoteWorker{this, kOnlineWorker};
  di::Inject<ISavePacker> packer{this};
  di::Inject<ISaveParser> parser{this};
  di::Inject<SaveDebugDumps> dumps{this};
  di::Inject<SaveWriteOrder> order{this};

  // Serialises the local commits of overlapping writes; held only around the synchronous local
  // commit, never across a suspension.
  static inline std::mutex LockingObject;

  void Execute() override;

 private:
  engine::Task<> Write(std::shared_ptr<Command> keepAlive);
  std::vector<std::uint8_t> Encode() const;  // on a pool thread
};

}  // namespace saves
