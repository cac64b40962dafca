/*
 * Binds the settings service as a singleton, so providers share one loaded record, and offers
 * IronSourceAdProvider as the IAdProvider.
 */
#include "ads/ironsource/iron_source_ads_installer.h"

#include "ads/ironsource/iron_source_ad_provider.h"
#include "ads/ironsource/iron_source_settings.h"

namespace ads {

void IronSourceAdsInstaller::ExecuteAfterBind() {
  auto& binder = injectionBinder();
  binder.Bind<IronSourceSettingsService>().ToSingleton();
  binder.Bind<IAdProvider>().To<IronSourceAdProvider>();
}

}  // namespace ads
