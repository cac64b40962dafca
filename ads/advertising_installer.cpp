/*
 * Wires advertising into the module system: data types are registered, services and signals are
 * bound as singletons, and the initializer starts the advertiser. No IAdProvider is bound here.
 * The advertiser takes one as an optional injection, so this module also runs without any.
 */
#include "ads/advertising_installer.h"

#include "ads/ad_disabler.h"
#include "ads/ads_types.h"
#include "ads/advertiser.h"
#include "ads/advertising_signals.h"
#include "ads/time_provider.h"

namespace ads {
namespace {

// Making the advertiser makes the switch it reads, which then takes its state from the save.
class AdvertisingInitializer : public core::IModuleInitializer {
 public:
  // A repeated call is harmless, as Initialize returns at once after its first run and does not
  // start the provider twice.
  void Prepare() override { advertiser->Initialize(); }

 private:
  di::Inject<IAdvertiser> advertiser{this};
  di::Inject<IAdDisabler> adDisabler{this};
};

}  // namespace

std::shared_ptr<core::IModuleInitializer> AdvertisingInstaller::LogicInitializer() {
  return std::make_shared<AdvertisingInitializer>();
}

void AdvertisingInstaller::RegisterTypes() { RegisterAdsTypes(injectionBinder()); }

void AdvertisingInstaller::ExecuteAfterBind() {
  auto& injection = injectionBinder();
  injection.Bind<IAdvertiser>().To<Advertiser>().ToSingleton().CrossContext();
  // Each signal type has to be a singleton: the advertiser dispatches on its injected instance,
  // and a listener given another one would hear nothing.
  injection.Bind<RewardedAdWatched>().ToSingleton().CrossContext();
  injection.Bind<RewardedAdRequested>().ToSingleton().CrossContext();
  injection.Bind<RewardedAdStarted>().ToSingleton().CrossContext();
  injection.Bind<InterstitialAdWatched>().ToSingleton().CrossContext();
  injection.Bind<InterstitialAdStarted>().ToSingleton().CrossContext();
  injection.Bind<InterstitialAdRequested>().ToSingleton().CrossContext();
  injection.Bind<BannerRequested>().ToSingleton().CrossContext();
  injection.Bind<BannerStarted>().ToSingleton().CrossContext();
  injection.Bind<BannerWatched>().ToSingleton().CrossContext();
  // This binding and the next leave out CrossContext, unlike the advertiser and its signals above.
  injection.Bind<ITimeProvider>().To<TimeProvider>().ToSingleton();
  injection.Bind<IAdDisabler>().To<AdDisabler>().ToSingleton();
}

}  // namespace ads
