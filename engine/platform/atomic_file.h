#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Writes `contents` to `path` (created or truncated) and syncs it to disk before returning;
// throws std::filesystem::filesystem_error naming the file and the reason.
void WriteAndSync(const std::filesystem::path& path, std::string_view contents);

// Makes the renames inside `folder` durable ("" means the working folder): until its entry list
// reaches the disk, a power loss may bring back the old names.
void SyncFolder(const std::filesystem::path& folder);

// Where WriteFileAtomically stages the new contents of `target`: beside it, so the rename
// stays on one file system.
std::filesystem::path AtomicTempPath(const std::filesystem::path& target);

// Replaces `target` with `contents` so that a crash or power loss at any moment leaves either the
// old file or the new one, each complete: the text goes to the temp file, which is synced and
// renamed over the target, then the folder is synced so the rename itself is durable. On failure
// the temp file is removed, the target is untouched, and std::filesystem::filesystem_error is
// thrown naming the file and the reason.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view contents);

}  // namespace engine
