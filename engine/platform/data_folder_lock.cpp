#include "engine/platform/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <fmt/core.h>

namespace engine {

std::optional<DataFolderLock> DataFolderLock::TryAcquire(const std::filesystem::path& folder) {
  const auto file = folder / kFileName;
  // Close-on-exec: a child process the game starts must not keep the folder locked. No-follow:
  // a link planted under the lock file's name must not make the game create or open a file
  // elsewhere.
  const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (descriptor < 0)
    throw std::runtime_error(fmt::format("Cannot open the lock file \"{}\": {}", file.string(), std::strerror(errno)));
  int result;
  do result = ::flock(descriptor, LOCK_EX | LOCK_NB);
  while (result != 0 && errno == EINTR);
  if (result == 0) return DataFolderLock(descriptor);
  const int error = errno;
  ::close(descriptor);
  if (error == EWOULDBLOCK) return std::nullopt;
  throw std::runtime_error(fmt::format("Cannot lock \"{}\": {}", file.string(), std::strerror(error)));
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    if (descriptor >= 0) ::close(descriptor);
    descriptor = std::exchange(other.descriptor, -1);
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  if (descriptor >= 0) ::close(descriptor);  // closing the last descriptor releases the lock
}

}  // namespace engine
