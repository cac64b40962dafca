/*
 * Wires up config filling: binds the type filler, then the provider of objects to configure, then
 * makes each registered configuration object and hands it to that provider.
 */
#include "configs/filling/config_application.h"

#include "configs/filling/auto_configurable.h"
#include "configs/filling/configurable_provider.h"
#include "configs/filling/parser.h"

namespace configs {

std::shared_ptr<ConfigTypeFiller> MakeConfigTypeFiller(IConfigProvider& primary, IConfigProvider& secondary) {
  // The appliers keep plain pointers, so both providers must outlive them. The second factory
  // names the secondary twice: it never reads primary values, and a failed attempt is repeated on
  // the same provider.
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
  // Both bindings share one object, so consumers of either type see the objects added below.
  binder.Bind<IConfigurableProvider>().ToValue(provider);
  binder.Bind<ConfigurableProvider>().ToValue(provider);
  for (const auto& configurable : di::SharedRegistry<AutoConfigurableClasses>(binder).Close())
    configurable.Install(binder, *provider);
}

}  // namespace configs
