/*
 * Holds the ads-removed flag and copies it to and from the save; RemoveAds raises the signal,
 * loading a save does not.
 */
#include "ads/ad_disabler.h"

namespace ads {

void AdDisabler::RemoveAds() {
  // Set first, so a listener that asks ShouldDisableAds during the dispatch already gets true.
  shouldDisableAds = true;
  adsDisabled.Dispatch();
}

std::shared_ptr<AdDisableSaveData> AdDisabler::Serialize() {
  auto save = std::make_shared<AdDisableSaveData>();
  save->ShouldDisable = shouldDisableAds;
  return save;
}

void AdDisabler::Deserialize(const AdDisableSaveData& save, saves::SaveTime) { shouldDisableAds = save.ShouldDisable; }

}  // namespace ads
