#pragma once

#include <memory>
#include <tuple>

#include "configs/filling/config_class.h"
#include "configs/filling/post_processable.h"
#include "engine/json/json_members.h"

namespace ads {

// The value of config key "interstitial".
struct GeneralInterstitialConfig {
  int LevelToShowAd = 0;  // interstitials are allowed from this level on

  static constexpr auto JsonMembers() {
    return std::tuple{engine::Member("LevelToShowAd", &GeneralInterstitialConfig::LevelToShowAd)};
  }
};

// The interstitial policy's configuration, filled once at start-up.
class InterstitialConfig : public configs::IPostProcessable {
 public:
  std::shared_ptr<GeneralInterstitialConfig> General;  // "interstitial"; empty until filled

  // Logs "Level: {0}" with General's LevelToShowAd; std::logic_error when General is empty.
  void PostProcess() override;

  static const configs::ConfigClass& Descriptors();
};

}  // namespace ads
