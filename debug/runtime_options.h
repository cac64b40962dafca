#pragma once

#include <memory>
#include <vector>

#include "core/di/injectable.h"
#include "core/modules/build_type.h"
#include "debug/runtime_option.h"
#include "engine/prefs/preferences.h"

namespace debug {

// The registry of runtime options the debug panel lists.
class IRuntimeOptions {
 public:
  virtual ~IRuntimeOptions() = default;
  virtual void AddOption(std::shared_ptr<RuntimeOption> option) = 0;
  virtual const std::vector<std::shared_ptr<RuntimeOption>>& Options() const = 0;
};

// In the release build it ignores every option, so none is listed, stored or applied. Otherwise
// it keeps them in the order added and initialises each from the preferences as it comes.
class RuntimeOptions : public IRuntimeOptions, public di::Injectable {
 public:
  void AddOption(std::shared_ptr<RuntimeOption> option) override;
  const std::vector<std::shared_ptr<RuntimeOption>>& Options() const override { return options; }

 private:
  di::Inject<core::CurrentBuild> build{this};
  di::Inject<engine::Preferences> preferences{this};
  std::vector<std::shared_ptr<RuntimeOption>> options;
};

}  // namespace debug
