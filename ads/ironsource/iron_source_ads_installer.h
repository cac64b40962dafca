#pragma once

#include "core/modules/module_installer.h"

namespace ads {

// "Quillaran.Advertising.IronSource": the ad provider over the mediation service, a new one for
// each injection (only the advertiser asks). Needs an sdk::MediationClient bound by the
// application; without one, making the provider fails with a std::logic_error that says so.
class IronSourceAdsInstaller : public core::ModuleInstaller {
 public:
  std::string Name() const override { return "Quillaran.Advertising.IronSource"; }

 protected:
  void ExecuteAfterBind() override;
};

}  // namespace ads
