/*
 * Provides saveable owners for tests that hold a plain state and note each call made on them.
 * Saving copies the state out, loading copies a save in, and counters and times show which of the
 * start-up hooks ran. Concrete owners differ only in the save type, except one that refuses
 * certain saves.
 */
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "levels/level_save.h"
#include "levels/user_save.h"
#include "saves/runtime/saveable_component.h"
#include "wallet/wallet_save_data.h"

namespace saves::testing {

// An owner of test state that records what the saves did to it.
template <class T>
class RecordingOwner : public SaveableComponent<T> {
 public:
  // A fresh copy, so later changes to `state` do not reach a save already made.
  std::shared_ptr<T> Serialize() override { return std::make_shared<T>(state); }
  void Deserialize(const T& save, SaveTime saveTime) override {
    state = save;
    lastSaveTime = saveTime;
  }
  void PrepareInitial() override {
    ++prepared;
    SaveableComponent<T>::PrepareInitial();
  }
  void OnPostLoad(std::chrono::milliseconds sinceSave, SaveTime) override {
    ++postLoads;
    timeSinceSave = sinceSave;
  }
  using SaveableComponent<T>::ScheduleSave;

  T state;
  std::optional<SaveTime> lastSaveTime;
  int prepared = 0;
  int postLoads = 0;
  // Starts at -1, so that a time of zero can be told from a hook that never ran.
  std::chrono::milliseconds timeSinceSave{-1};
};

struct LevelOwner : RecordingOwner<levels::LevelSave> {};
struct UserOwner : RecordingOwner<levels::UserSave> {};
struct WalletOwner : RecordingOwner<wallet::WalletSaveData> {};

// Starts afresh but fails to take a level from a save.
struct BrokenLevelOwner : RecordingOwner<levels::LevelSave> {
  void Deserialize(const levels::LevelSave& save, SaveTime saveTime) override {
    // Thrown before anything is stored, so a refused save leaves `state` and `lastSaveTime` as
    // they were. Level 0 passes.
    if (save.Level != 0) throw std::runtime_error("level " + std::to_string(save.Level) + " is not in this build");
    RecordingOwner::Deserialize(save, saveTime);
  }
};

}  // namespace saves::testing
