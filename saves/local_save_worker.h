#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "saves/save_io.h"

namespace saves {

// The save on this device: one file (the game's is "save.dat" in the data folder), replaced by
// a commit that keeps the previous save beside it as file + ".bak". Both operations finish
// before they return; the tasks are already complete.
class LocalSaveWorker : public ISaveIoWorker {
 public:
  explicit LocalSaveWorker(std::filesystem::path file);

  // The file's bytes, or nothing when there is no file; `key` is ignored. A file that is there
  // but cannot be read fails the task.
  engine::Task<std::optional<std::vector<std::uint8_t>>> Read(const std::string& key) override;
  // The previous save kept by the last commit (file + ".bak"), read like Read: for a start-up
  // that finds the file itself unusable.
  engine::Task<std::optional<std::vector<std::uint8_t>>> ReadBackup();
  // SafeWriteFile to the file; false (with the error logged) when it fails. `key` is ignored.
  engine::Task<bool> Write(const std::vector<std::uint8_t>& data, const std::string& key) override;

  // Writes `bytes` to filename + ".tmp", synced to the disk, then commits it over `filename`.
  static void SafeWriteFile(std::span<const std::uint8_t> bytes, const std::filesystem::path& filename);
  // Moves `sourceFileName` over `destinationFileName`, the destination's previous contents going
  // to `backupFileName` (empty: destination + ".bak"), then syncs the folder so the moves are
  // durable. A crash at any moment leaves a complete save in the destination or, while the
  // destination is missing, in the backup. When the final move fails the backup is moved back.
  // Throws std::invalid_argument for an empty source or destination name and
  // std::filesystem::filesystem_error for a failed move.
  static void SafeCommitFile(const std::filesystem::path& sourceFileName,
                             const std::filesystem::path& destinationFileName,
                             std::filesystem::path backupFileName = {});

 private:
  std::filesystem::path file;
};

}  // namespace saves
