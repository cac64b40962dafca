#pragma once

#include "core/modules/module_installer.h"

namespace analytics {

// "Quillaran.Analytics": the analytics hub, under IAnalytics for the senders and
// IAnalyticsPlatformRegistry for the platform modules. It installs before them (they register
// while they install), so its priority is High.
class AnalyticsInstaller : public core::ModuleInstaller {
 public:
  std::string Name() const override { return "Quillaran.Analytics"; }
  core::Priority Priority() const override { return core::Priority::High; }

 protected:
  void ExecuteAfterBind() override;
};

}  // namespace analytics
