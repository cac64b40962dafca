/*
 * Makes advertising's data classes known to the binder by two routes, one for configuration and
 * one for save components; the services are bound separately, in AdvertisingInstaller.
 */
#include "ads/ads_types.h"

#include "ads/ad_disable_save_data.h"
#include "ads/interstitial_config.h"
#include "ads/interstitial_save_data.h"
#include "configs/filling/auto_configurable.h"
#include "saves/runtime/save_component_classes.h"

namespace ads {

void RegisterAdsTypes(di::InjectionBinder& binder) {
  configs::RegisterAutoConfigurable<InterstitialConfig>(binder);
  saves::RegisterSaveComponent<AdDisableSaveData>(binder);
  saves::RegisterSaveComponent<InterstitialSaveData>(binder);
}

}  // namespace ads
