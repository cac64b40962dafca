#pragma once

#include "core/modules/module_installer.h"

namespace ads {

// "Core.Advertising": the advertiser and its signals, the ads-removed switch and the time source
// of the interstitial rules. The ad provider comes from a provider module.
class AdvertisingInstaller : public core::ModuleInstaller {
 public:
  std::string Name() const override { return "Core.Advertising"; }
  std::shared_ptr<core::IModuleInitializer> LogicInitializer() override;

 protected:
  void RegisterTypes() override;
  void ExecuteAfterBind() override;
};

}  // namespace ads
