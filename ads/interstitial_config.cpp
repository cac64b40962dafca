/*
 * Ties the JSON key "interstitial" to General and, once filling is done, checks that it arrived
 * before reading its level.
 */
#include "ads/interstitial_config.h"

#include <stdexcept>

#include "configs/filling/config_property.h"
#include "engine/log/log.h"

namespace ads {

void InterstitialConfig::PostProcess() {
  if (!General) throw std::logic_error("InterstitialConfig.General is empty: \"interstitial\" was not filled");
  engine::Log::Info("Level: {0}", General->LevelToShowAd);
}

const configs::ConfigClass& InterstitialConfig::Descriptors() {
  // Built on the first call and kept, so the returned reference stays good for later callers.
  static const auto described = configs::ConfigClass::Of<InterstitialConfig>({
      configs::ConfigJsonProperty("General", &InterstitialConfig::General, {.Key = "interstitial", .IsRequired = true}),
  });
  return described;
}

}  // namespace ads
