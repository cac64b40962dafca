#pragma once

#include <filesystem>
#include <optional>

namespace engine {

// One running copy of the game per data folder: two writing the same save at once lose
// commits. The lock is the operating system's, held on the file "vorpelquist.lock" in the
// folder, so it goes with the process however it ends and a killed game never blocks the next
// start. On the desktop this is flock(2); in a browser, where the folder is the origin's storage,
// it is one tab's (data_folder_lock_web.cpp).
class DataFolderLock {
 public:
  static constexpr const char* kFileName = "vorpelquist.lock";

  // The lock on `folder` (which must exist), or none when another process holds it. Throws
  // std::runtime_error naming the file when the lock file cannot be opened.
  static std::optional<DataFolderLock> TryAcquire(const std::filesystem::path& folder);

  DataFolderLock(DataFolderLock&& other) noexcept;
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();  // releases the lock

 private:
  explicit DataFolderLock(int descriptor) : descriptor(descriptor) {}

  int descriptor;
};

}  // namespace engine
