#pragma once

#include <memory>

#include "ads/ad_disable_save_data.h"
#include "core/di/signal.h"
#include "saves/runtime/saveable_component.h"

namespace ads {

// The switch that removes ads, kept in the save.
class IAdDisabler {
 public:
  virtual ~IAdDisabler() = default;
  virtual di::Signal<>& AdsDisabled() = 0;  // raised by RemoveAds
  virtual bool ShouldDisableAds() const = 0;
  // Turns ads off and tells so; the flag is written with the game's next save.
  virtual void RemoveAds() = 0;
};

// Saved as "Ads".
class AdDisabler : public saves::SaveableComponent<AdDisableSaveData>, public IAdDisabler {
 public:
  di::Signal<>& AdsDisabled() override { return adsDisabled; }
  bool ShouldDisableAds() const override { return shouldDisableAds; }
  void RemoveAds() override;

  std::shared_ptr<AdDisableSaveData> Serialize() override;
  void Deserialize(const AdDisableSaveData& save, saves::SaveTime lastSaveTime) override;

 private:
  di::Signal<> adsDisabled;
  bool shouldDisableAds = false;
};

}  // namespace ads
