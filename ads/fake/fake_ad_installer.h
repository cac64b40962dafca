#pragma once

#include "core/modules/module_installer.h"

namespace ads {

// "Quillaran.Advertising.FakeAds", debug builds only: the fake ad provider, one for the context,
// when no other module has bound a provider by the time it installs (it installs late).
class FakeAdInstaller : public core::ModuleInstaller {
 public:
  std::string Name() const override { return "Quillaran.Advertising.FakeAds"; }
  core::BuildType SupportedBuildType() const override { return core::BuildType::Debug; }
  core::Priority Priority() const override { return core::Priority::Low; }

 protected:
  void ExecuteAfterBind() override;
};

}  // namespace ads
