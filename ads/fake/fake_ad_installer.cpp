/*
 * Binds the fake provider as a fallback, after checking that no provider is bound yet.
 */
#include "ads/fake/fake_ad_installer.h"

#include "ads/fake/fake_ad_provider.h"

namespace ads {

void FakeAdInstaller::ExecuteAfterBind() {
  auto& binder = injectionBinder();
  if (!binder.HasBinding<IAdProvider>()) binder.Bind<IAdProvider>().To<FakeAdProvider>().ToSingleton();
}

}  // namespace ads
