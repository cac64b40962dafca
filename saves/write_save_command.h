#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/di/command.h"
#include "engine/loop/task.h"
#include "saves/local_save_worker.h"
#include "saves/save_data.h"
#include "saves/save_debug_dumps.h"
#include "saves/save_io.h"
#include "saves/save_packer.h"
#include "saves/save_parser.h"
#include "saves/save_pipeline.h"

namespace saves {

// Writes a save made by the scheduler: its JSON and packing on a pool thread, then, back on
// the main thread, the local commit and after it the remote one. Execute returns at once and
// the command is not retained: the write goes on in the background, keeping the command alive.
struct WriteSaveCommand : di::Command {
  di::Inject<SaveData> saveData{this};  // SaveReady's argument
  di::Inject<SavePipeline> pipeline{this};
  di::Inject<LocalSaveWorker> localWorker{this, "Offline"};
  di::Inject<ISaveIoWorker> remoteWorker{this, "Online"};
  di::Inject<ISavePacker> packer{this};
  di::Inject<ISaveParser> parser{this};
  di::Inject<SaveDebugDumps> dumps{this};

  // Serialises the local commits of overlapping writes. The local worker commits before its
  // Write returns, so the lock is never held across a suspension.
  static inline std::mutex LockingObject;

  void Execute() override;

 private:
  engine::Task<> Write(std::shared_ptr<Command> keepAlive);
  std::vector<std::uint8_t> Encode() const;  // on a pool thread
};

}  // namespace saves
