#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "saves/io/save_io.h"

namespace saves {

// The save on this device: one file (the game's is "save.dat" in the data folder), replaced by
// a commit that keeps the previous save beside it as file + ".bak". Both operations finish
// before they return; the tasks are already complete. Main thread only.
class LocalSaveWorker : public ISaveIoWorker {
 public:
  explicit LocalSaveWorker(std::filesystem::path file);

  // Another worker over the same file, sharing what either is told about it.
  std::shared_ptr<LocalSaveWorker> SameFile() const;

  // The file's bytes, or nothing when there is no file; `key` is ignored. A file that is there
  // but cannot be read, or is larger than kMaxSaveBytes (saves/format/save_limits.h), fails the task.
  engine::Task<std::optional<std::vector<std::uint8_t>>> Read(const std::string& key) override;
  // The previous save kept by the last commit (file + ".bak"), read like Read: for a start-up
  // that finds the file itself unusable.
  engine::Task<std::optional<std::vector<std::uint8_t>>> ReadBackup();
  // Commit, as a task that is already complete. `key` is ignored.
  engine::Task<bool> Write(const std::vector<std::uint8_t>& data, const std::string& key) override;
  // SafeWriteFile to the file; false (with the error logged) when it fails. Once the file is
  // marked unusable, the bytes replace it in place and the backup stays.
  bool Commit(std::span<const std::uint8_t> data);

  // What is in the file's place is no save (it could not be read, or it is empty). The backup
  // then holds the last save that could be read, or the only copy of one this build fails to
  // read; moving the file over it would lose that, so from now on commits leave it alone.
  void MarkFileUnusable() { state->fileUnusable = true; }
  bool HasFile() const;  // anything at the file's path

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
  struct State {
    std::filesystem::path file;
    bool fileUnusable = false;
  };
  explicit LocalSaveWorker(std::shared_ptr<State> state) : state(std::move(state)) {}

  std::shared_ptr<State> state;
};

}  // namespace saves
