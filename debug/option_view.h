#pragma once

#include <memory>

#include "debug/runtime_option.h"
#include "engine/platform/listener_list.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace debug {

// One runtime option's row: its name, its range and its value on a slider.
class OptionView : public engine::Component {
 public:
  // Shows the option and sets the slider to its value, which updates the option once.
  void Init(std::shared_ptr<RuntimeOption> shown);
  void OnDestroy() override;

  engine::Ref<engine::ui::Slider> slider;
  engine::Ref<engine::ui::Image> fill;  // a filled image showing the slider's share of its range
  engine::Ref<engine::ui::Text> optionNameText;
  engine::Ref<engine::ui::Text> optionValue;
  engine::Ref<engine::ui::Text> min;
  engine::Ref<engine::ui::Text> max;
  std::shared_ptr<RuntimeOption> option;

 private:
  void OnSliderChanged(float value);

  engine::ListenerId listening{};
};

}  // namespace debug
