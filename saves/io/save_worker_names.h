#pragma once

namespace saves {

// The binding names of the two save workers: the remote store and this device's file. Both are
// file workers over the same save today, so every save is committed twice.
inline constexpr const char* kOnlineWorker = "Online";
inline constexpr const char* kOfflineWorker = "Offline";

}  // namespace saves
