/*
 * Builds the list of factories from which the game's modules are made. An entry is a function that
 * creates its installer when called, so building the list constructs no module.
 */
#include "app/module_list.h"

#include "ads/advertising_installer.h"
#include "ads/fake/fake_ad_installer.h"
#include "ads/ironsource/iron_source_ads_installer.h"
#include "analytics/analytics_installer.h"
#include "analytics/apps_flyer/apps_flyer_platform_installer.h"
#include "analytics/facebook/facebook_platform_installer.h"
#include "analytics/firebase/firebase_platform_installer.h"
#include "configs/configs_module_installer.h"
#include "core/services/core_installer.h"
#include "debug/debug_panel_installer.h"
#include "flow/game_flow_installer.h"
#include "levels/level_flow/game_analytics_installer.h"
#include "levels/level_flow/level_based_installer.h"
#include "levels/level_flow/vorpelquist_installer.h"
#include "saves/runtime/saves_installer.h"
#include "sounds/sound_module.h"
#include "ui/ui_installer.h"
#include "wallet/wallet_installer.h"

namespace vorpelquist {
namespace {

// Installer needs a default constructor, and its unique_ptr has to convert to what
// core::ModuleFactory returns. Each call makes a new object, which the caller owns.
template <class Installer>
core::ModuleFactory Make() {
  return [] { return std::make_unique<Installer>(); };
}

}  // namespace

// Entries of equal priority keep their relative order, so moving a line can change what is
// installed first: at the same priority, IronSourceAdsInstaller comes before FakeAdInstaller.
std::vector<core::ModuleFactory> DiscoveredModules() {
  return {
      Make<core::CoreInstaller>(),
      Make<configs::ConfigsModuleInstaller>(),
      Make<analytics::AnalyticsInstaller>(),
      Make<saves::SavesInstaller>(),
      Make<flow::GameFlowInstaller>(),
      Make<sounds::SoundModule>(),
      Make<ui::UiInstaller>(),
      Make<ads::AdvertisingInstaller>(),
      Make<debug::DebugPanelInstaller>(),
      Make<levels::LevelBasedInstaller>(),
      Make<levels::VorpelquistInstaller>(),
      Make<ads::IronSourceAdsInstaller>(),
      Make<analytics::AnalyticsAppsFlyerPlatformInstaller>(),
      Make<analytics::AnalyticsFacebookPlatformInstaller>(),
      Make<analytics::AnalyticsFirebasePlatformInstaller>(),
      Make<wallet::WalletInstaller>(),
      Make<levels::GameAnalyticsInstaller>(),
      Make<ads::FakeAdInstaller>(),
  };
}

}  // namespace vorpelquist
