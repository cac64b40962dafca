#include "levels/level_flow/show_ad_command.h"

#include <exception>

#include "engine/log/log.h"

namespace levels {

void ShowAdCommand::Execute() {
  if (!advertiser->HasInterstitialAndNotCapped(Placement(), levelProvider->CurrentLevelNumber() - 1)) return;
  Retain();
  StartTask(&ShowAdCommand::ShowAndRelease, this);
}

// A failed ad (the provider failing, or no result in time) is no reason to stop the game.
engine::Task<void> ShowAdCommand::ShowAndRelease() {
  try {
    co_await advertiser->ShowInterstitialAd(Placement());
  } catch (const std::exception& error) {
    engine::Log::Warning("The interstitial \"{0}\" failed ({1}); the level flow goes on", Placement(), error.what());
  } catch (...) {
    engine::Log::Warning("The interstitial \"{0}\" failed; the level flow goes on", Placement());
  }
  Release();
}

}  // namespace levels
