#pragma once

#include <memory>
#include <vector>

#include "core/di/view.h"
#include "debug/option_view.h"
#include "debug/runtime_options.h"
#include "debug/stack_layout.h"
#include "engine/scene/ref.h"
#include "engine/scene/template.h"

namespace debug {

// The debug panel's section of runtime options: a row per option, in the registry's order, made
// when it starts, above the rows already in `rows` (the reset button).
class OptionsPanel : public di::View {
 public:
  // Puts every option back to its default through its slider.
  void Reset();

  std::shared_ptr<const engine::Template> optionViewPrefab;
  engine::Ref<StackLayout> rows;

 protected:
  void OnStart() override;

 private:
  di::Inject<IRuntimeOptions> runtimeOptions{this};
  std::vector<engine::Ref<OptionView>> views;
};

}  // namespace debug
