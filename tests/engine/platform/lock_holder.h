#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "engine/platform/data_folder_lock.h"

namespace engine::testing {

// Another process holding the data folder's lock, as a running copy of the game does, until it
// is killed. The child takes the lock, tells the parent through a pipe, then waits to be killed.
class LockHolder {
 public:
  explicit LockHolder(const std::filesystem::path& folder) {
    int ready[2];
    if (::pipe(ready) != 0) throw std::runtime_error("LockHolder: no pipe");
    child = ::fork();
    if (child < 0) throw std::runtime_error("LockHolder: cannot fork");
    if (child == 0) {
      ::close(ready[0]);
      const auto lock = DataFolderLock::TryAcquire(folder);
      const char held = lock ? 'y' : 'n';
      (void)!::write(ready[1], &held, 1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char held = 'n';
    const bool told = ::read(ready[0], &held, 1) == 1;
    ::close(ready[0]);
    if (!told || held != 'y') {
      Kill();
      throw std::runtime_error("LockHolder: the child could not take the lock");
    }
  }
  ~LockHolder() { Kill(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  // SIGKILL, as a crash or the task manager ends a game: nothing of the child's runs.
  void Kill() {
    if (child <= 0) return;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    child = -1;
  }

 private:
  pid_t child = -1;
};

}  // namespace engine::testing
