/*
 * Builds the filler over a primary and a secondary config source and binds it, then installs each
 * listed configuration class into the binder and the shared provider.
 */
#include "configs/config_application.h"

#include "configs/auto_configurable_classes.h"
#include "configs/configurable_provider.h"
#include "configs/parser.h"

namespace configs {

// Keeps only the addresses of both sources, so they must outlive the filler.
std::shared_ptr<ConfigTypeFiller> MakeConfigTypeFiller(IConfigProvider& primary, IConfigProvider& secondary) {
  return std::make_shared<ConfigTypeFiller>(
      ConfigPropertyFillerFactory(BackedUpConfigApplier{.Primary = &primary, .Secondary = &secondary},
                                  std::make_unique<Parser>()),
      ConfigPropertyFillerFactory(BackedUpConfigApplier{.Primary = &secondary, .Secondary = &secondary},
                                  std::make_unique<Parser>()),
      PostProcessorsFactory());
}

void BindConfigApplication(di::InjectionBinder& binder, IConfigProvider& primary, IConfigProvider& secondary) {
  binder.Bind<ConfigTypeFiller>().ToValue(MakeConfigTypeFiller(primary, secondary));
  auto provider = std::make_shared<ConfigurableProvider>();
  // Both keys get the same object, so objects added through the concrete class also show through
  // the interface.
  binder.Bind<IConfigurableProvider>().ToValue(provider);
  binder.Bind<ConfigurableProvider>().ToValue(provider);
  for (const auto& configurable : AutoConfigurableClasses()) configurable.Install(binder, *provider);
}

}  // namespace configs
