/*
 * Replaces files through a synced temp file, a rename and a folder sync, using POSIX calls whose
 * failures become filesystem_error. The order matters: renaming before the contents are synced
 * could leave the target's name on data that never reached the disk.
 */
#include "engine/platform/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {
namespace {

// Reads errno, so it must directly follow the failed call, before another call can change it.
[[noreturn]] void ThrowLastError(const char* step, const std::filesystem::path& path) {
  throw std::filesystem::filesystem_error(step, path, std::error_code(errno, std::generic_category()));
}

// Closes a descriptor when the write ends early.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd(fd) {}
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int Get() const { return fd; }
  // Close reports errors (a delayed write failure), so the write path closes explicitly.
  bool Close() { return ::close(std::exchange(fd, -1)) == 0; }

 private:
  // Negative when the open failed or after Close, and the destructor then has nothing to close.
  int fd;
};

}  // namespace

void WriteAndSync(const std::filesystem::path& path, std::string_view contents) {
  // O_TRUNC lets a temp file left by an interrupted run be overwritten.
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (file.Get() < 0) ThrowLastError("cannot create", path);
  while (!contents.empty()) {
    const ssize_t written = ::write(file.Get(), contents.data(), contents.size());
    // A signal arrived before any byte was written, so the same range is tried again.
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) ThrowLastError("cannot write", path);
    // A write may take only part: if 60 of 100 bytes go out, the next pass sends the remaining 40.
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::fsync(file.Get()) != 0) ThrowLastError("cannot sync", path);
  if (!file.Close()) ThrowLastError("cannot close", path);
}

void SyncFolder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which open would reject.
  const std::filesystem::path name = folder.empty() ? std::filesystem::path(".") : folder;
  FileDescriptor directory(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory.Get() < 0 || ::fsync(directory.Get()) != 0) ThrowLastError("cannot sync", name);
}

std::filesystem::path AtomicTempPath(const std::filesystem::path& target) {
  std::filesystem::path temp = target;
  temp += ".tmp";
  return temp;
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view contents) {
  const std::filesystem::path temp = AtomicTempPath(target);
  try {
    WriteAndSync(temp, contents);
    if (::rename(temp.c_str(), target.c_str()) != 0) ThrowLastError("cannot replace", target);
  } catch (const std::filesystem::filesystem_error&) {
    std::error_code ignored;  // the temp file may not exist; the first failure is the one to report
    std::filesystem::remove(temp, ignored);
    throw;
  }
  SyncFolder(target.parent_path());
}

}  // namespace engine
