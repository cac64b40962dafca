/*
 * Keeps the packed save in one file, with a backup beside it. Reads check the size before loading
 * the bytes, and their failures travel through the task. Writes go through Commit, which logs a
 * failure and returns false; it either replaces the file directly or goes through a synced temp
 * file and two renames, depending on a flag in the shared state.
 */
#include "saves/io/local_save_worker.h"

#include <stdexcept>
#include <string_view>
#include <utility>

#include "engine/log/log.h"
#include "engine/platform/atomic_file.h"
#include "engine/platform/persistent_data_written.h"
#include "engine/platform/read_file.h"
#include "saves/format/save_limits.h"

namespace saves {
namespace {

// `+=` extends the file name itself, giving "save.dat.bak", where `/=` would name a child of it.
std::filesystem::path WithSuffix(std::filesystem::path file, const char* suffix) {
  file += suffix;
  return file;
}

// The path is taken by value so that the coroutine owns its copy and does not depend on the worker
// or on ReadBackup's temporary.
engine::Task<std::optional<std::vector<std::uint8_t>>> ReadBytes(std::filesystem::path file) {
  // Checked before reading, so a huge file costs no memory.
  std::error_code unknown;
  // When the size cannot be had, as for a missing file, the check is skipped and the read below
  // decides the outcome.
  if (const auto size = std::filesystem::file_size(file, unknown); !unknown && size > kMaxSaveBytes)
    throw SaveLimitError::TooBig(size);
  const std::optional<std::string> contents = engine::ReadFileIfPresent(file);
  if (!contents) co_return std::nullopt;
  co_return std::vector<std::uint8_t>(contents->begin(), contents->end());
}

engine::Task<bool> Completed(bool result) { co_return result; }

}  // namespace

LocalSaveWorker::LocalSaveWorker(std::filesystem::path file)
    : state(std::make_shared<State>(State{std::move(file)})) {}

// Both workers hold the same State, so MarkFileUnusable on one changes how the other commits. The
// constructor is private, which rules out make_shared here.
std::shared_ptr<LocalSaveWorker> LocalSaveWorker::SameFile() const {
  return std::shared_ptr<LocalSaveWorker>(new LocalSaveWorker(state));
}

bool LocalSaveWorker::HasFile() const {
  std::error_code unknown;
  // Links are not followed, so a dangling one counts as present, and so does a path whose status
  // cannot be determined.
  return std::filesystem::symlink_status(state->file, unknown).type() != std::filesystem::file_type::not_found;
}

engine::Task<std::optional<std::vector<std::uint8_t>>> LocalSaveWorker::Read(const std::string&) {
  return ReadBytes(state->file);
}

engine::Task<std::optional<std::vector<std::uint8_t>>> LocalSaveWorker::ReadBackup() {
  return ReadBytes(WithSuffix(state->file, ".bak"));
}

engine::Task<bool> LocalSaveWorker::Write(const std::vector<std::uint8_t>& data, const std::string&) {
  // Commit runs before the task is made, so the bytes are written even if the task is never
  // awaited.
  return Completed(Commit(data));
}

bool LocalSaveWorker::Commit(std::span<const std::uint8_t> data) {
  try {
    if (state->fileUnusable)
      engine::WriteFileAtomically(state->file, std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    else
      SafeWriteFile(data, state->file);
    engine::PersistentDataWriteListener::NotifyWritten();
    return true;
  } catch (...) {
    engine::Log::Exception(std::current_exception());
    return false;
  }
}

void LocalSaveWorker::SafeWriteFile(std::span<const std::uint8_t> bytes, const std::filesystem::path& filename) {
  // The temp file sits in the same folder because a rename cannot cross file systems.
  const std::filesystem::path temp = WithSuffix(filename, ".tmp");
  // Synced, so the temp file is complete on disk before the commit moves it.
  engine::WriteAndSync(temp, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  SafeCommitFile(temp, filename, WithSuffix(filename, ".bak"));
}

void LocalSaveWorker::SafeCommitFile(const std::filesystem::path& sourceFileName,
                                     const std::filesystem::path& destinationFileName,
                                     std::filesystem::path backupFileName) {
  if (sourceFileName.empty()) throw std::invalid_argument("sourceFileName is null");
  if (destinationFileName.empty()) throw std::invalid_argument("destinationFileName is null");
  if (backupFileName.empty()) backupFileName = WithSuffix(destinationFileName, ".bak");

  // The rename replaces the old backup in one step. With no destination (an earlier commit was
  // cut off between its two moves) the backup is the only complete save, so it stays.
  const bool destinationMoved = std::filesystem::exists(destinationFileName);
  if (destinationMoved) std::filesystem::rename(destinationFileName, backupFileName);
  try {
    std::filesystem::rename(sourceFileName, destinationFileName);
  } catch (const std::filesystem::filesystem_error&) {
    std::error_code ignored;  // the failed move is the error to report
    // Undone only if this call moved the destination; otherwise the backup is from an earlier
    // commit and must stay where it is.
    if (destinationMoved) std::filesystem::rename(backupFileName, destinationFileName, ignored);
    throw;
  }
  // Comes after both renames so that one sync covers them; until then a power loss could undo
  // moves that had already succeeded.
  engine::SyncFolder(destinationFileName.parent_path());
}

}  // namespace saves
