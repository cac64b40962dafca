#include <utility>

#include "engine/platform/data_folder_lock.h"

// The page's library (app/web/vorpelquist_library.js) asks for the lock before the game starts:
// through the Web Locks API where the page has it, else as a heartbeat record in localStorage
// (plain http on a LAN has no Web Locks). A tab without the lock never stores the data folder.
extern "C" int vq_data_lock_held();
extern "C" void vq_data_lock_release();

namespace engine {
namespace {

constexpr int kHeld = 1;  // the page holds the one lock there is

}  // namespace

std::optional<DataFolderLock> DataFolderLock::TryAcquire(const std::filesystem::path&) {
  if (vq_data_lock_held() == 0) return std::nullopt;
  return DataFolderLock(kHeld);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept : descriptor(std::exchange(other.descriptor, -1)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  if (this != &other) {
    if (descriptor >= 0) vq_data_lock_release();
    descriptor = std::exchange(other.descriptor, -1);
  }
  return *this;
}

DataFolderLock::~DataFolderLock() {
  if (descriptor >= 0) vq_data_lock_release();  // the page lets it go once the data is stored
}

}  // namespace engine
